VERSION 5.00
Begin VB.UserControl Gauge 
   BackColor       =   &H8000000F&
   ClientHeight    =   1500
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   3000
   ScaleHeight     =   1500
   ScaleWidth      =   3000
   ToolboxBitmap   =   "Gauge.ctx":0000
   Begin VB.Label lblValue 
      Caption         =   "0%"
      Height          =   255
      Left            =   0
      TabIndex        =   0
      Top             =   0
      Width           =   1000
   End
End
Attribute VB_Name = "Gauge"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = True
Attribute VB_PredeclaredId = False
Attribute VB_Exposed = True
Option Explicit

Public Event Changed()

Private mValue As Long

Private Sub UserControl_Initialize()
    mValue = 0
End Sub

Private Sub UserControl_Resize()
    lblValue.Width = UserControl.ScaleWidth
End Sub

Private Sub UserControl_ReadProperties(PropBag As PropertyBag)
    mValue = PropBag.ReadProperty("Value", 0)
End Sub

Public Property Get Value() As Long
    Value = mValue
End Property

Public Property Let Value(ByVal v As Long)
    mValue = v
    lblValue.Caption = CStr(v) & "%"
    RaiseEvent Changed
End Property
