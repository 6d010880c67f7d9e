Sub S()
    Open f For Input Lock Nothing As #1
End Sub
