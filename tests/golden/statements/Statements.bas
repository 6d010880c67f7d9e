Attribute VB_Name = "Statements"
Private Declare Sub Sleep Lib "kernel32" (ByVal ms As Long)

Public Sub Simple(ByVal n As Long)
    Dim s As String, i As Long, o As Object, arr() As Long, mDirty As Boolean
    mDirty = False
    Let i = 1 ' let
    Set o = Nothing
    LSet s = "a"
    RSet s = "b"
    Mid(s, 2, 1) = "x"
    Mid$(s, 2) = "yz"
    Call Sleep(10)
    Sleep 10
    Simple (1)
    Simple n, , 3
    DoEvents
    Beep
    Stop
    Error 5
    Date = #1/2/2003#
    Name "a.txt" As "b.txt"
    ReDim arr(10)
    ReDim Preserve arr(1 To 20), grid(5 To 10, 3) ' grows
    Erase arr, grid
    Debug.Print "value"; i; Spc(2); Tab(5); s,
    Debug.Print
    Debug.Assert i > 0
    x = 1: y = 2
    Exit Sub
End Sub

Public Function Jumps(ByVal k As Integer) As Integer
    On Error GoTo Handler
    On Local Error Resume Next
    On Error GoTo 0
    On k GoTo 10, 20 30
    On k GoSub Retry
    GoSub Retry
    GoTo 20
10  Jumps = 1
20
Retry: Jumps = 2
    Return
Handler:
    Resume Next
    Resume
    Resume 0
    Resume 10
    Resume Retry
    Exit Function
Finally:
End Function

Public Sub Compound(ByVal a As Long, ByVal b As Long)
    Dim i As Long, j As Long, item As Variant, col As Collection
    If a > b Then b = a Else a = b
    If a Then b = 1: a = 2
    If a = 1 Then ' first
        b = 1
    ElseIf a = 2 Then ' second
        b = 2
    ElseIf a = 3 Then
    Else ' otherwise
        b = 3
    End If ' done
    If a Then
    End If
    If a Then
        b = 4
    End If ' closing
    ' the choice
    Select Case a ' on a
        ' first clause
        Case 1
            b = 1
        Case 2 To 4, 9 ' some
            b = 2
        Case Is >= 10, < -5
            b = 3
        ' the rest
        Case Else
            b = 4
    End Select
    Select Case b
        Case Else
            a = 0
    End Select
    ' loops follow
    Do While a < 10
        a = a + 1
    Loop
    Do Until a = 0
        a = a - 1
    Loop ' down
    Do
        a = a + 1
    Loop While a < 5
    Do
        a = a + 1
    Loop Until a > 9
    Do
        Exit Do
    Loop
    While a > 0
        a = a - 1
    Wend
    For i = 1 To 10
        For j = 10 To 1 Step -1
            If j = i Then Exit For
        Next j, i
    For i = 0 To b Step 2 ' evens
        a = a + i
    Next i ' end evens
    For i = 10 To 0 Step -2
    Next
    For i = 0 To 10 Step 3
    Next
    For Each item In col
        a = a + 1
    Next item
    With col
        .Add 1
        !Key = 2
    End With
    With col
    End With
End Sub
