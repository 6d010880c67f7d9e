VERSION 5.00
Begin VB.UserControl ctlGauge
   ClientHeight = 600
   ClientWidth = 1500
   Begin VB.Label lblValue
      Caption = "0"
   End
End
Attribute VB_Name = "ctlGauge"
Option Explicit
Public Event Change()
Private m_Value As Long
Public Property Get Value() As Long
  Value = m_Value
End Property
Public Property Let Value(ByVal v As Long)
  m_Value = v
  lblValue.Caption = CStr(v)
  RaiseEvent Change
End Property
