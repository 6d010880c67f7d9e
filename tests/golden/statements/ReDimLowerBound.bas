Attribute VB_Name = "ReDimLowerBound"
' ReDim a(1 To n) leaves index 0 of the Delphi array unused: where every ReDim
' of the module gives an array one constant lower bound, LBound is that bound.
Private m() As Long, k() As Long

Public Sub Fill(ByVal n As Long)
    Dim a() As String, i As Long
    ReDim a(1 To n)
    ReDim m(1 To 3)
    ReDim Preserve m(1 To n)
    ReDim k(1 To 3)
    For i = LBound(a) To UBound(a)
        a(i) = "x"
    Next
    i = LBound(m) + LBound(k, 1)
End Sub

Public Sub Other(b() As Long)
    ReDim k(0 To 3) ' another bound for k: its LBound stays low( k )
    Dim z As Long
    z = LBound(b) ' a parameter holds what its caller gives
End Sub
