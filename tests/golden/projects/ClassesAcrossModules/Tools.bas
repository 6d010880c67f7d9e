Attribute VB_Name = "Tools"
Option Explicit

Public Sub Run()
    Dim d As Document
    Dim scratch As New Canvas
    Set d = New Document
    PDDrawing.Redraw d.MakeCanvas()
    Redraw gDocument.MakeCanvas
    scratch.Resize 5
End Sub
