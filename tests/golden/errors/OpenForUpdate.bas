Sub S()
    Open f For Update As #1
End Sub
