VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   Tag             =   "open
End
Attribute VB_Name = "frmBad"
Option Explicit
