Attribute VB_Name = "CountedLoops"
' For loops that Delphi's "for" cannot stand for become counting while loops;
' the others stay "for" loops.
Option Explicit

Private mIndex As Long
Private Const LAST As Long = 9

' Read after the loop: VB leaves the counter one past the limit.
Public Function IndexOf(items() As String, ByVal name As String) As Long
    Dim i As Long
    For i = LBound(items) To UBound(items)
        If items(i) = name Then Exit For
    Next i
    If i > UBound(items) Then i = -1
    IndexOf = i
End Function

' Set again before it is read, or read only inside: "for" loops.
Public Function Sums(ByVal n As Long) As Long
    Dim i As Long, j As Long, t As Long
    For i = 1 To n
        For j = i To LAST
            t = t + j
        Next
    Next
    For i = n To 1 Step -1
        t = t - i
    Next
    i = 0
    j = 0
    Sums = t + i + j
End Function

' Set inside the body; a constant limit needs no copy.
Public Function Skipping() As Long
    Dim k As Integer
    For k = 1 To LAST
        If k = 3 Then k = 7
        Skipping = Skipping + k
    Next
End Function

' Counters Delphi's "for" cannot take: a module variable, a parameter, a
' fraction.
Public Sub Others(ByVal count As Long)
    Dim x As Double
    For mIndex = 1 To 3 ' counts the module's variable
    Next
    For count = count To 1 Step -1
        Debug.Print count
    Next
    For x = 0.5 To 2
        Debug.Print x
    Next x
End Sub
