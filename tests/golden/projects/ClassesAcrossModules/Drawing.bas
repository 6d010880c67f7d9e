Attribute VB_Name = "PDDrawing"
Option Explicit

' The module is known by its VB name, its unit by its file.
Public gDocument As New Document

Public Sub Redraw(ByVal c As Canvas)
    c.Resize 100
End Sub
