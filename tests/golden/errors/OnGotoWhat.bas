Sub S()
    On x Resume 10
End Sub
