Attribute VB_Name = "Lines"
Option Explicit

Public Enum LineStyle
    lsSolid
    lsDash
End Enum

Public Type Stroke
    Kind As ShapeKind
End Type
