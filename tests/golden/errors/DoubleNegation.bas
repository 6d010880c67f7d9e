Sub S()
    x = - -y
End Sub
