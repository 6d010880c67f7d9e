Public Sub Bounds(grid() As Long, ByVal d As Long)
    Dim cube(1 To 2, 0 To 3, 5 To 9) As Byte
    Dim n As Long
    n = UBound(grid, 1) - LBound(grid)
    n = UBound(grid, 2) - LBound(grid, 2) + 1
    n = UBound(cube, 3)
    n = LBound(cube, d)
End Sub
