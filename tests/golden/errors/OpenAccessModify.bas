Sub S()
    Open f Access Modify As #1
End Sub
