VERSION 5.00
Begin VB.Form frmStart 
   Caption         =   "frmStart"
   ClientHeight    =   2000
   ClientLeft      =   60
   ClientTop       =   450
   ClientWidth     =   3000
End
Attribute VB_Name = "frmStart"
Option Explicit

Private Sub Form_Load()
    Counter = Counter + 1
End Sub
