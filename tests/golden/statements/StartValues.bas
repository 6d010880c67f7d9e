Attribute VB_Name = "StartValues"
Option Explicit

Public Type TItem
    Index As Long
    Amount As Double
End Type

' VB starts a function's result and its locals at 0 or False; Delphi leaves
' them undefined until set. Only what some path may read unset is set first.
Public Function SetFirst(ByVal n As Long) As Long
    SetFirst = n * 2
End Function

Public Function SetAfterPlainWork(ByVal n As Long) As Double
    Dim i As Long, t As Double
    For i = 1 To n
        t = t + i
    Next
    SetAfterPlainWork = t
End Function

Public Function Found(items() As Long, ByVal x As Long) As Boolean
    Dim i As Long
    For i = LBound(items) To UBound(items)
        If items(i) = x Then
            Found = True
            Exit Function
        End If
    Next
End Function

Public Function Accumulate(ByVal n As Long) As Currency
    Accumulate = Accumulate + n
End Function

Public Function Never() As Date
End Function

Public Function Text() As String
End Function

Public Function Anything()
End Function

Public Sub Locals(ByVal n As Long)
    Dim seen As Boolean, count As Integer, last As Long, tries As Byte, name As String
    If n > 0 Then last = n
    Debug.Print last 
    Do
        tries = tries + 1
    Loop Until tries > 3
    Do
        count = 0
        count = count + 1
    Loop While count < n
    If seen Then Exit Sub
    name = name & "x"
End Sub
Public Function InWith(p As Variant) As Long
    With p ' a With body always runs
        InWith = .Count
    End With
End Function

Public Function AfterJump(ByVal n As Long) As Long
    Dim k As Long
    If n < 0 Then GoTo Done ' paths are not followed through jumps
    k = n
    AfterJump = k
Done:
End Function

' A record, an object and a result of text also start empty in VB: a
' record's fields hold garbage in Delphi, an object reference too, and a
' result of text what the caller's variable held.
Public Function Item(ByVal i As Long) As TItem
    Dim it As TItem, c As Collection, s As String
    it.Index = i
    If c Is Nothing Then Set c = New Collection
    Item = it
End Function

Public Function Named(ByVal n As Long) As String
    If n = 1 Then Named = "one"
End Function

Public Function Whole(ByVal n As Long) As String
    Whole = "n" & n
End Function
