Attribute VB_Name = "Text"
Option Explicit

' Read only: a const parameter.
Public Function Clip(s As String, Optional ByVal n As Long = 3) As String
    Clip = Left$(s, n)
End Function

Public Sub Bump(counter As Long, Optional ByVal by As Long = 1)
    counter = counter + by
End Sub

' Passed on to a parameter that changes: var too.
Public Sub BumpTwice(total As Long)
    Bump total
    Bump total
End Sub

Public Function NextToken(line As String, pos As Long) As String
    pos = pos + 1
    NextToken = Mid$(line, pos, 1)
End Function

Public Sub Store(v As Variant)
    v = 42
End Sub

Public Function Measure(ByVal p As Long, Optional extra As Long = 10) As Long
    extra = extra + p
    Measure = extra
End Function

' Its address goes to a callback: VB's form stays.
Public Function EnumProc(ByVal hwnd As Long, lParam As Long) As Long
    EnumProc = 1
End Function
