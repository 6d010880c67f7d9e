Attribute VB_Name = "Caller"
Option Explicit

Public Sub Test()
    Dim s As String
    RequestNewPosition 10, , True
    RequestNewPosition redraw:=True, x:=3
    Layout.RequestNewPosition 4
    s = Pad("a", , anLeft)
    s = Pad(side:=anLeft, s:="b")
End Sub
