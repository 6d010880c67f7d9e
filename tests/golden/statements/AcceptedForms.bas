Attribute VB_Name = "AcceptedForms"
' Valid VB that kestrel once refused; each converts.
#Const SOME_FLAG = 1
#Const Capture = CLng(SOME_FLAG)
Option Explicit

Public Object As New Collection

Public Enum Slots
    [(none)] = 0
    [First Slot] = 1
End Enum

#If Capture Then
Public Sub Work(ByVal sb As Object, ByVal x As Long)
    Dim d As Date, n As Long
    d = #12:00:00 PM#
    d = #13:45#
    d = #1/2/99# + #2003-01-02 10:30#
    n = DoEvents()
    Select Case x
        Dim y As Long
        Case 1
            y = [First Slot] + [(none)]
    End Select
    With New Collection
        .Add x
        n = .Count
    End With
    sb.[This is text] = Object.Count
End Sub
#End If
