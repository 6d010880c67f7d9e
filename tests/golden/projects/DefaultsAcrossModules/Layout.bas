Attribute VB_Name = "Layout"
Option Explicit

Private Const DEFAULT_WIDTH As Long = 8
Public Const NO_POSITION As Long = -100

Public Enum Anchor
    anLeft
    anRight
End Enum

Public Sub RequestNewPosition(ByVal x As Long, Optional ByVal y As Long = NO_POSITION, Optional ByVal redraw As Boolean = False)
End Sub

Public Function Pad(ByVal s As String, Optional ByVal width As Long = DEFAULT_WIDTH * 2, Optional ByVal side As Anchor = anRight) As String
    Pad = s
End Function

Public Sub Probe()
    Pad "own", , anLeft
End Sub
