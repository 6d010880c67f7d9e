VERSION 5.00
Begin VB.Form frmHandlers 
   Caption         =   "Handlers"
   ClientHeight    =   3000
   ClientLeft      =   60
   ClientTop       =   345
   ClientWidth     =   4000
   BeginProperty Font 
      Name            =   "MS Sans Serif"
      Size            =   9.75
      Charset         =   0
      Weight          =   700
      Underline       =   -1  'True
      Italic          =   0   'False
      Strikethrough   =   -1  'True
   EndProperty
   ForeColor       =   &H80000012&
   Begin VB.CommandButton cmdDigit 
      Caption         =   "0"
      FontBold        =   -1  'True
      FontName        =   "Arial"
      FontSize        =   12
      Height          =   375
      Index           =   0
      Left            =   120
      TabIndex        =   0
      Top             =   120
      Width           =   375
   End
   Begin VB.CommandButton cmdDigit 
      Caption         =   "1"
      Height          =   375
      Index           =   1
      Left            =   600
      TabIndex        =   1
      Top             =   120
      Width           =   375
   End
   Begin VB.TextBox txtInput 
      Height          =   285
      Left            =   120
      TabIndex        =   2
      Top             =   600
      Width           =   2000
   End
   Begin VB.Label lblStatus 
      AutoSize        =   -1  'True
      Caption         =   "Ready"
      Height          =   195
      Left            =   120
      TabIndex        =   3
      Top             =   1000
      Width           =   465
   End
   Begin VB.Timer tmrClock 
      Interval        =   1000
      Left            =   3000
      Top             =   120
   End
   Begin VB.HScrollBar hsbLevel 
      Height          =   255
      Left            =   120
      Max             =   10
      TabIndex        =   4
      Top             =   1400
      Width           =   2000
   End
End
Attribute VB_Name = "frmHandlers"
Option Explicit

Private Sub Form_Initialize()
    Debug.Print "initialize"
End Sub

Private Sub Form_Load()
    txtInput_Change
End Sub

Private Sub Form_Activate()
End Sub

Private Sub Form_Deactivate()
End Sub

Private Sub Form_Resize()
End Sub

Private Sub Form_Paint()
End Sub

Private Sub Form_Terminate()
End Sub

Private Sub Form_QueryUnload(Cancel As Integer, UnloadMode As Integer)
    Cancel = 0
End Sub

Private Sub Form_Unload(Cancel As Integer)
End Sub

Private Sub cmdDigit_Click(Index As Integer)
    txtInput.Text = txtInput.Text & CStr(Index)
End Sub

Private Sub txtInput_Change()
    lblStatus.Caption = txtInput.Text
End Sub

Private Sub txtInput_GotFocus()
End Sub

Private Sub txtInput_LostFocus()
End Sub

Private Sub txtInput_KeyPress(KeyAscii As Integer)
    If KeyAscii = 13 Then KeyAscii = 0
End Sub

Private Sub txtInput_MouseDown(Button As Integer, Shift As Integer, X As Single, Y As Single)
End Sub

Private Sub lblStatus_Click()
End Sub

Private Sub lblStatus_DblClick()
End Sub

Private Sub lblStatus_GotFocus()
End Sub

Private Sub tmrClock_Timer()
    Call Form_Paint
End Sub

Private Sub hsbLevel_Change()
End Sub

Private Sub hsbLevel_Scroll()
End Sub

Public Function Other_Click() As Long
    Other_Click = 1
End Function
