VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   Height          3000
End
Attribute VB_Name = "frmBad"
Option Explicit
