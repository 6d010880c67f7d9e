Sub S()
    On Error Stop
End Sub
