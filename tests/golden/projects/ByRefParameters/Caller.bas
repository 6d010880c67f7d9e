Attribute VB_Name = "Caller"
Option Explicit

Private Declare Function EnumWindows Lib "user32" (ByVal lpEnumFunc As Long, ByVal lParam As Long) As Long

Public Sub Use()
    Dim n As Long, s As String, i As Integer
    Bump n
    Bump 5
    Bump n + 1, 2
    s = NextToken("abc", 0)
    Store i
    Store "x"
    n = Measure(3)
    Do While NextToken(s, 1) <> ""
        n = n + 1
        If n > 3 Then Exit Do
    Loop
    s = Clip("hello")
    EnumWindows AddressOf EnumProc, 0
End Sub
