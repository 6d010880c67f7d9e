Sub S()
    x =
End Sub
