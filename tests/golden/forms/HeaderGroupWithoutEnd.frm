VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   BeginProperty Font 
      Name            =   "Arial"
End
Attribute VB_Name = "frmBad"
Option Explicit
