VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmMain 
   Caption         =   "Shop"
   ClientHeight    =   3000
   ClientWidth     =   4000
   Begin MSChart20Lib.MSChart lvItems 
      Height          =   2000
      Left            =   100
      TabIndex        =   1
      Top             =   100
      Width           =   3000
   End
   Begin VB.CommandButton cmdAdd 
      Caption         =   "Add"
      Height          =   375
      Left            =   3200
      TabIndex        =   0
      Top             =   100
      Width           =   700
   End
End
Attribute VB_Name = "frmMain"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

Private Sub cmdAdd_Click()
    Dim b As New Basket
    b.Add 1.5
    Me.Print b.Sum
End Sub
