Sub S()
    Exit Loop
End Sub
