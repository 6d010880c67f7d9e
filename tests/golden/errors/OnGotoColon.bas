Sub S()
    On x GoTo 10: y = 1
End Sub
