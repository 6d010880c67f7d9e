VERSION 5.00
Begin VB.Form frmMenus 
   Caption         =   "Menus"
   ClientHeight    =   3000
   ClientLeft      =   60
   ClientTop       =   750
   ClientWidth     =   4000
   Begin VB.Menu mnuFile 
      Caption         =   "&File"
      Begin VB.Menu mnuSave 
         Caption         =   "&Save"
         Shortcut        =   ^S
      End
      Begin VB.Menu mnuSep 
         Caption         =   "-"
      End
      Begin VB.Menu mnuRecent 
         Caption         =   "Recent"
         Index           =   0
         Visible         =   0   'False
      End
      Begin VB.Menu mnuRecent 
         Caption         =   "Recent"
         Index           =   1
         Visible         =   0   'False
      End
      Begin VB.Menu mnuExit 
         Caption         =   "E&xit"
         Shortcut        =   +^{DEL}
      End
   End
   Begin VB.Menu mnuView 
      Caption         =   "&View"
      Begin VB.Menu mnuRefresh 
         Caption         =   "&Refresh"
         Checked         =   -1  'True
         Enabled         =   0   'False
         Shortcut        =   {F5}
      End
      Begin VB.Menu mnuHelp 
         Caption         =   "Help"
         NegotiatePosition=   3  'Right
         Shortcut        =   {F1}
         WindowList      =   -1  'True
      End
   End
End
Attribute VB_Name = "frmMenus"
Option Explicit

Private Sub mnuSave_Click()
    ' Saves the document
    Save
End Sub

Private Sub mnuRecent_Click(Index As Integer)
    OpenRecent Index
End Sub

Private Sub mnuExit_Click()
    Unload Me
End Sub

Private Sub Save()
End Sub

Private Sub OpenRecent(ByVal n As Integer)
End Sub
