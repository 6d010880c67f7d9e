Attribute VB_Name = "ErrorHandler"
Option Explicit

' Reads a whole text file; returns an empty string on failure.
Public Function ReadAll(ByVal FileName As String) As String
    Dim f As Integer
    Dim buffer As String
    On Error GoTo Failed

    f = FreeFile
    Open FileName For Binary Access Read As #f
    buffer = Space$(LOF(f))
    Get #f, , buffer
    Close #f
    ReadAll = buffer
    Exit Function

Failed:
    ' report and give up
    Debug.Print "ReadAll: "; Err.Description
    If f <> 0 Then Close #f
    ReadAll = ""
End Function

' Counts the words of a text.
Public Function CountWords(ByVal Text As String) As Long
    Dim i As Long, inWord As Boolean, ch As String
    For i = 1 To Len(Text)
        ch = Mid$(Text, i, 1)
        Select Case ch
            Case " ", vbTab, vbCr, vbLf
                inWord = False
            Case Else
                If Not inWord Then
                    CountWords = CountWords + 1
                    inWord = True
                End If
        End Select
    Next i
End Function

Public Sub Retry()
    Dim attempts As Integer
Again:
    attempts = attempts + 1
    If attempts < 3 Then GoTo Again
End Sub
