Sub S()
    Print #1
End Sub
