Sub S()
    f a:=1, A:=2
End Sub
