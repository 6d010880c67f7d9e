VERSION 5.00
Begin VB.Form frmArr3
   Begin VB.CommandButton cmd
      Index = 0
   End
   Begin VB.CommandButton cmd
      Index = 2
   End
End
Attribute VB_Name = "frmArr3"
Private Sub Form_Load()
  Dim i As Integer
  For i = cmd.LBound To cmd.UBound
    Debug.Print cmd(i).Name & cmd.Count
  Next
  Load cmd(3)
  Unload cmd(3)
End Sub
