Sub S()
    Line (0, 0)-(1, 1), , X
End Sub
