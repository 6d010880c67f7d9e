Attribute VB_Name = "ReDimOptionBase"
Option Base 1

Public Sub Grow(ByVal n As Long)
    Dim a() As Integer
    ReDim a(n)
    a(n) = 7
End Sub
