Sub S()
    For i = 1 2
    Next
End Sub
