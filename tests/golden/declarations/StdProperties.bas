Attribute VB_Name = "StdProperties"
Private mLevel As Integer

' Current level
Public Property Get Level() As Integer
    Level = mLevel
End Property

Public Property Let Level(ByVal Value As Integer)
    mLevel = Value
End Property

Private Property Get Hidden() As Long
End Property
