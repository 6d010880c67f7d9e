VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   Begin VB.CommandButton cmdOK 
      Index = "one"
   End
End
Attribute VB_Name = "frmBad"
Option Explicit
