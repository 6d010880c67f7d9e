Attribute VB_Name = "PDMain"
Option Explicit

' The module is PDMain to VB, its unit MainUnit: Main is its routine too.
Public Sub Main()
    Dim h As New Helper
    h.Greet
    PDMain.Report "started"
    frmMain.Caption = "Tool"
End Sub

Public Sub Report(ByVal s As String)
End Sub
