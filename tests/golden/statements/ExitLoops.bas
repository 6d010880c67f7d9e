Attribute VB_Name = "ExitLoops"

Public Function Search(grid As Variant, ByVal n As Long) As Long
    Dim i As Long, j As Long
    For i = 1 To n
        j = 0
        Do While j < n
            If grid(i, j) = 0 Then Exit For ' leaves the For
            If grid(i, j) < 0 Then Exit Do
            j = j + 1
        Loop
    Next i
    Do
        For j = 1 To n
            If grid(0, j) = 0 Then Exit Do ' leaves the Do
        Next
        While j > 0
            j = j - 1
            If j = 3 Then Exit Do
        Wend
    Loop
    Do
        For j = 1 To n Step 2
            If j > 4 Then Exit Do
        Next
    Loop Until j > n
    Search = i
End Function

Public Sub Named(ByVal n As Long)
    Dim ExitFor1 As Long
    Dim i As Long
    For i = 1 To n
        Do
            Exit For
        Loop
    Next
End Sub

Public Sub Stray()
    Exit For
End Sub
