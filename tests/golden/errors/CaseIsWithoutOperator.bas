Sub S()
    Select Case x
    Case Is 5
    End Select
End Sub
