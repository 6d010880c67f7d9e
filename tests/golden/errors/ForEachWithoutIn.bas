Sub S()
    For Each x Of c
    Next
End Sub
