Attribute VB_Name = "ErrorShapes"
' The shapes of error handling that become try ... except, and those that
' keep their markers.
Option Explicit

' A handler at the end, reached only through the error.
Public Function Ratio(ByVal a As Double, ByVal b As Double) As Double
    Dim r As Double
    On Error GoTo Failed ' protect the division
    r = a / b
    Ratio = r
    Exit Function
Failed:
    ' report and give up
    Debug.Print "Ratio: "; Err.Description
    Ratio = 0
End Function

' The handler resumes at a clean-up block, which then runs on both paths.
Public Sub Save(ByVal path As String, ByVal text As String)
    Dim f As Integer
    f = FreeFile
    On Error GoTo EH
    Open path For Output As #f
    Print #f, text
Cleanup:
    Close #f
    Exit Sub
EH:
    MsgBox "Cannot save " & path & ": " & Err.Description
    Resume Cleanup
End Sub

' On Error GoTo 0 ends the protected part; the handler still ends the routine.
Public Function Parse(ByVal s As String) As Long
    On Error GoTo Bad
    Parse = CLng(s)
    On Error GoTo 0
    Parse = Parse * 2
    Exit Function
Bad:
    Parse = -1
End Function

' Each statement records its error in Err and the next one runs.
Public Function Probe(items As Collection) As Long
    Dim i As Long
    On Error Resume Next
    Probe = items.Count
    If Err.Number <> 0 Then
        Probe = -1
        Exit Function
    End If
    For i = 1 To Probe
        If items(i) = "" Then GoTo Skip
        Debug.Print items(i)
Skip:
    Next
    On Error GoTo 0
    Probe = Probe + 1
End Function

' An error of our own, which a caller's handler sees with its number.
Public Sub Check(ByVal n As Long)
    If n < 0 Then Err.Raise vbObjectError + 513, "ErrorShapes.Check", "negative"
End Sub

' Kept as markers: Resume Next in a handler.
Public Sub Retry()
    On Error GoTo H
    Kill "a.tmp"
    Exit Sub
H:
    Resume Next
End Sub

' Kept as markers: a handler in the middle of the body.
Public Sub Middle()
    On Error GoTo H
    Kill "a.tmp"
H:
    Debug.Print "done"
End Sub

' Kept as markers: a jump from the protected part to the clean-up.
Public Sub Jumps(ByVal n As Long)
    On Error GoTo H
    If n = 0 Then GoTo Done
    Kill "a.tmp"
Done:
    Exit Sub
H:
    Resume Done
End Sub

' Kept as markers: two handlers.
Public Sub Two()
    On Error GoTo H1
    Kill "a.tmp"
    On Error GoTo H2
    Kill "b.tmp"
    Exit Sub
H1:
    Exit Sub
H2:
End Sub
