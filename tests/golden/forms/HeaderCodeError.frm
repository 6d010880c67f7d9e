VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
End
Attribute VB_Name = "frmBad"
Option Explicit

Private Sub Form_Load()
    x = 
End Sub
