Sub S()
    Open f For Input #1
End Sub
