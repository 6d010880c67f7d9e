Sub S()
    Loop
End Sub
