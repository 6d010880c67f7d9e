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

Public Sub InLoops(ByVal n As Long)
    Dim i As Long
    ReDim once(1 To n) As Long ' runs once: nothing to empty
    For i = 1 To n
        ReDim row(1 To i) As Long ' a new, empty row each time
        row(i) = i
    Next
    Do
        ReDim buf(0 To i) As Byte
        i = i - 1
    Loop Until i = 0
End Sub
