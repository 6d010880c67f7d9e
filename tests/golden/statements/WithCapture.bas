Attribute VB_Name = "WithCapture"

Private Type Point
    x As Long
    y As Long
End Type

Private Type Line
    a As Point
    b As Point
End Type

Private mPoints(10) As Point

Public Sub Move(p As Point, ByVal x As Long, ByVal y As Long)
    With p ' the point
        .x = x
        .y = y + .y
    End With ' moved
End Sub

Public Sub MoveAt(ByVal i As Long, ByVal x As Long)
    With mPoints(i)
        .x = x
    End With
End Sub

Public Sub NoCapture(p As Point, ByVal dx As Long)
    With p
        .x = .x + dx
    End With
End Sub

Public Sub Called(ByVal x As Long)
    With GetPoint()
        .x = x
    End With
End Sub

Public Sub Nested(o As Object, ByVal Size As Long)
    With o
        With .Font
            .Size = Size
            .Bold = True
        End With
        !Caption = "x"
    End With
End Sub

Public Sub BothSpelledOut(ln As Line, ByVal x As Long, ByVal b As Long)
    With ln
        .b.y = b
        With .a
            .x = x
        End With
    End With
End Sub

Public Sub Fields(rs As Object, ByVal Caption As String)
    With rs
        .Caption = Caption
        !Key = 1
    End With
End Sub

Private Function GetPoint() As Point
End Function
