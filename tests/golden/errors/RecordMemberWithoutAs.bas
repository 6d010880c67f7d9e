Type T
    X
End Type
