Attribute VB_Name = "ReDimSizes"
Option Explicit
Private mCache() As String

Public Sub Sizes(ByVal n As Long, ByVal lo As Long)
    Dim a() As Long, grid() As Double
    ReDim a(n) ' from 0
    ReDim a(1 To n)
    a(n) = 1
    ReDim a(5 To 10)
    ReDim a(lo To n)
    ReDim a(-5 To 5) ' negative lower bound
    ReDim grid(1 To n, 0 To 3)
    ReDim Preserve a(1 To n + 1) ' keeps the elements
    ReDim fresh(1 To 3) As String
    ReDim fresh(1 To 4) As String
    ReDim mCache(n)
End Sub
