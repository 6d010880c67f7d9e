Sub S()
    Select Case x
    y = 1
    End Select
End Sub
