Sub S()
    x = LBound(a, 2)
End Sub
