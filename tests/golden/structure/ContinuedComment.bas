' A note that goes on _
  on the next line, _
' and the next.
Dim x ' trailing _
  note
Sub S()
  x = 1 ' in a routine _
  continued
End Sub
