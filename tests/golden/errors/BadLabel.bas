Sub S()
    GoTo "x"
End Sub
