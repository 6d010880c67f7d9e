Sub S()
  x = f(1, _
        2, _
        3, _
        )
End Sub
