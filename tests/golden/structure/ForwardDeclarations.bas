Attribute VB_Name = "ForwardDeclarations"
Option Explicit

Private mLimit As Long

Public Sub Start()
    Helper 1
    mLimit = Limit
    Limit = 5
End Sub

Private Sub Helper(ByVal n As Long)
    Twice n
End Sub

Private Sub Twice(ByVal n As Long)
    If n < 10 Then Twice n * 2
End Sub

' Twice is defined above: no forward declaration for this use.
Public Sub Later()
    Twice 3
End Sub

Private Property Get Limit() As Long
    Limit = mLimit
End Property

Private Property Let Limit(ByVal v As Long)
    mLimit = v
End Property
