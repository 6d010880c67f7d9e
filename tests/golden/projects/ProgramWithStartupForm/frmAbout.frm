VERSION 5.00
Begin VB.Form frmAbout 
   Caption         =   "frmAbout"
   ClientHeight    =   2000
   ClientLeft      =   60
   ClientTop       =   450
   ClientWidth     =   3000
End
Attribute VB_Name = "frmAbout"
Option Explicit

Private Sub Form_Load()
    Counter = Counter + 1
End Sub
