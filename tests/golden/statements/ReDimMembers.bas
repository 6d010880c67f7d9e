Private Type TPart
    points() As Long
End Type
Private Type TList
    parts() As TPart
    count As Long
End Type
Private This As TList
Private lists() As TList

Public Sub Resize(ByVal n As Long)
    ReDim This.parts(1 To n)
    ReDim Preserve This.parts(1 To n + 1) As TPart
    ReDim lists(2)
    ReDim lists(1).parts(0 To 3), This.parts(1).points(n)
    With This
        ReDim .parts(1 To .count)
        Erase .parts
    End With
    Erase This.parts, lists(0).parts
End Sub
