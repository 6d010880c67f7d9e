Attribute VB_Name = "ForEach"
Option Explicit

Public Function FindName(ByVal names As Collection, ByVal wanted As String) As Boolean
    Dim n As Variant
    ' every name
    For Each n In names ' each one
        If n = wanted Then
            FindName = True
            Exit Function
        End If
    Next n ' done
End Function

Public Sub Pairs(ByVal rows As Collection)
    Dim r As Variant, c As Variant
    For Each r In rows
        For Each c In r.Cells
            If IsEmpty(c) Then Exit For
            Total = Total + c
        Next c, r
    For Each r In rows: Next
End Sub
