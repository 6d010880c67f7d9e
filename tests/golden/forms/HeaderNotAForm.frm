VERSION 5.00
Begin VB.CommandButton cmdOK 
End
Attribute VB_Name = "frmBad"
Option Explicit
