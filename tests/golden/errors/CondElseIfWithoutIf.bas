Sub S()
  #ElseIf 1 Then
End Sub
