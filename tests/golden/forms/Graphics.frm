VERSION 5.00
Begin VB.Form frmDraw
End
Attribute VB_Name = "frmDraw"
Private Sub Form_Paint()
  Line (0, 0)-(50, 50)
  Me.Line (1, 1)-Step(5, 5), vbRed, BF
  Line -(9, 9)
  Circle (50, 50), 20, , , , 0.5
  PSet (3, 3)
  Me.Print "x"; 5
  Print
  Print "a", "b"
End Sub
