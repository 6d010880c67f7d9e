VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   EndProperty
End
Attribute VB_Name = "frmBad"
Option Explicit
