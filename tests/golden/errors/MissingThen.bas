Sub S()
    If a b = 1
End Sub
