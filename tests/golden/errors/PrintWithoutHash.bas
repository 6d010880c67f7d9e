Sub S()
    Print "x"
End Sub
