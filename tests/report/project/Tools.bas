Attribute VB_Name = "Tools"
Option Explicit

Public Function Total(items As Collection) As Double
    Dim v As Variant
    For Each v In items
        Total = Total + v
    Next
End Function

Public Sub Retry(ByVal path As String)
    On Error GoTo Again
    Kill path
    Exit Sub
Again:
    Resume Next
End Sub

Public Function Twice(ByVal n As Long) As Long
    GoSub Double_
    Twice = n
    Exit Function
Double_:
    n = n * 2
    Return
End Function

Public Sub Log(ByVal text As String)
    Printer.Print text
End Sub
