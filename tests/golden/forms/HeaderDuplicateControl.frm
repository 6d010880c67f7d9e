VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   Begin VB.CommandButton cmdOK 
   End
   Begin VB.Label cmdOK 
   End
End
Attribute VB_Name = "frmBad"
Option Explicit
