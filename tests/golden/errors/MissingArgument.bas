Sub S()
    x = f(a,)
End Sub
