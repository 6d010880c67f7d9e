VERSION 5.00
Begin VB.Form frmArr2
   Begin VB.CommandButton cmd
      Index = 0
   End
   Begin VB.CommandButton cmd
      Index = 1
   End
   Begin VB.TextBox Text1
   End
End
Attribute VB_Name = "frmArr2"
Private Sub cmd_Click(Index As Integer)
  Dim s As String
  s = Text1
  Me.cmd(1).Caption = s & cmd(Index).Index
  Debug.Print Len(Text1), Val(Text1)
End Sub
Private Sub Form_Load()
  cmd_Click 0
  cmd_Click n
End Sub
