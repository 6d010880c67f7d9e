Sub S()
    Private x
End Sub
