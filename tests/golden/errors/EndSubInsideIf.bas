Sub S(ByVal x As Long)
  If x > 0 Then
    x = 1
End Sub
