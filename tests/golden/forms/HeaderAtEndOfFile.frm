VERSION 5.00
Begin VB.Form frmBad 
   Caption         =   "Bad"
   Begin VB.CommandButton cmdOK 
   End
