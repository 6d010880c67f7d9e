VERSION 5.00
Begin VB.Form frmCode
   Caption = "Code"
   ClientHeight = 3000
   ClientWidth = 4000
   Begin VB.TextBox Text1
   End
   Begin VB.Label Label1
   End
   Begin VB.CheckBox Check1
   End
   Begin VB.ListBox List1
   End
   Begin VB.ComboBox Combo1
   End
End
Attribute VB_Name = "frmCode"
Private Sub Form_Load()
  Text1 = "x"
  Label1 = "y"
  Check1 = 1
  List1.AddItem "a"
  List1.ListIndex = 0
  Combo1.AddItem "b", 0
  Debug.Print List1.ListCount, List1.ListIndex, List1.List(0)
  Me.Width = 6000
  Me.Caption = Text1 & Label1
  Debug.Print Me.hWnd, ScaleWidth, Me.ScaleHeight
  frmOther.Show vbModal
  frmOther.Show
  Load frmOther
  Unload frmOther
  Me.Hide
  Unload Me
  List1.Clear
  List1.RemoveItem 0
  Text1.Width = 1500
  Me.Left = Screen.Width / 2
  If ActiveControl Is Text1 Then Text1.ToolTipText = "here"
  If Check1 = 1 Then Label1 = List1.List(List1.ListIndex)
End Sub
Private Sub Mark(c As Control, t As VB.TextBox, f As Form)
  If TypeOf c Is CommandButton Then t.SelStart = 0
End Sub
