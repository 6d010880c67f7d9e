Sub S()
End Function
