Attribute VB_Name = "Shapes"
Option Explicit

' A record and an enumeration of two modules that name each other: no
' class to write as TObject, so the cycle stays.
Public Type Outline
    Style As LineStyle
End Type

Public Enum ShapeKind
    skBox
    skRound
End Enum
