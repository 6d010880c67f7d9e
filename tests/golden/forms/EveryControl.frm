VERSION 5.00
Object = "{831FDD16-0C5C-11D2-A9FC-0000F8754DA1}#2.0#0"; "MSCOMCTL.OCX"
Begin VB.Form frmControls 
   BackColor       =   &H00C0FFFF&
   BorderStyle     =   3  'Fixed Dialog
   Caption         =   "Every ""control"""
   ClientHeight    =   6000
   ClientLeft      =   45
   ClientTop       =   330
   ClientWidth     =   9000
   Icon            =   "EveryControl.frx":0000
   LinkTopic       =   "Form1"
   MaxButton       =   0   'False
   KeyPreview      =   -1  'True
   ScaleHeight     =   6000
   ScaleWidth      =   9000
   StartUpPosition =   2  'CenterScreen
   WindowState     =   2  'Maximized
   Begin VB.CommandButton cmdGo 
      Caption         =   "&Go"
      Default         =   -1  'True
      Enabled         =   0   'False
      Height          =   375
      Left            =   120
      TabIndex        =   0
      ToolTipText     =   "Start it"
      Top             =   120
      Width           =   1215
   End
   Begin VB.Label lblName 
      Alignment       =   1  'Right Justify
      BackStyle       =   0  'Transparent
      Caption         =   "Name:"
      ForeColor       =   &H000000FF&
      Height          =   255
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   1000
   End
   Begin VB.TextBox txtName 
      BackColor       =   &H80000005&
      Height          =   285
      Left            =   1200
      Locked          =   -1  'True
      MaxLength       =   40
      TabIndex        =   2
      Text            =   "Café O'Brien"
      Top             =   600
      Width           =   2000
   End
   Begin VB.TextBox txtNotes 
      Height          =   1000
      Left            =   1200
      MultiLine       =   -1  'True
      ScrollBars      =   2  'Vertical
      TabIndex        =   3
      Text            =   "EveryControl.frx":0010
      Top             =   1000
      Width           =   2000
   End
   Begin VB.CheckBox chkDone 
      Alignment       =   1  'Right Justify
      Caption         =   "Done"
      Height          =   255
      Left            =   120
      TabIndex        =   4
      Top             =   2100
      Value           =   1  'Checked
      Width           =   1200
   End
   Begin VB.CheckBox chkMaybe 
      Caption         =   "Maybe"
      Height          =   255
      Left            =   1400
      TabIndex        =   5
      Top             =   2100
      Value           =   2  'Grayed
      Width           =   1200
   End
   Begin VB.Frame fraChoice 
      Caption         =   "Choice"
      Height          =   1000
      Left            =   3400
      TabIndex        =   6
      Top             =   120
      Width           =   2000
      Begin VB.OptionButton optA 
         Caption         =   "A"
         Height          =   255
         Left            =   120
         TabIndex        =   7
         Top             =   240
         Value           =   -1  'True
         Width           =   800
      End
   End
   Begin VB.ListBox lstItems 
      Height          =   1000
      Left            =   3400
      TabIndex        =   8
      Top             =   1200
      Width           =   2000
   End
   Begin VB.ComboBox cboKind 
      Height          =   315
      Left            =   3400
      Style           =   2  'Dropdown List
      TabIndex        =   9
      Text            =   "first"
      Top             =   2300
      Width           =   2000
   End
   Begin VB.PictureBox picHolder 
      Align           =   1  'Align Top
      Height          =   1000
      Left            =   5600
      ScaleHeight     =   945
      ScaleWidth      =   1945
      TabIndex        =   10
      Top             =   120
      Width           =   2000
      Begin VB.Label lblInside 
         Caption         =   "Inside"
         Height          =   255
         Left            =   60
         TabIndex        =   11
         Top             =   60
         Width           =   800
      End
   End
   Begin VB.PictureBox picLogo 
      Height          =   500
      Left            =   5600
      Picture         =   "EveryControl.frx":0020
      ScaleHeight     =   465
      ScaleWidth      =   465
      TabIndex        =   12
      Top             =   1200
      Width           =   500
   End
   Begin VB.Image imgIcon 
      Height          =   480
      Left            =   6200
      Picture         =   "EveryControl.frx":0030
      Stretch         =   -1  'True
      Top             =   1200
      Width           =   480
   End
   Begin VB.Timer tmrTick 
      Interval        =   500
      Left            =   8400
      Top             =   120
   End
   Begin VB.Timer tmrIdle 
      Enabled         =   0   'False
      Left            =   8400
      Top             =   600
   End
   Begin VB.HScrollBar hsbZoom 
      Height          =   255
      LargeChange     =   10
      Left            =   120
      Max             =   200
      Min             =   10
      TabIndex        =   13
      Top             =   2600
      Value           =   100
      Width           =   3000
   End
   Begin VB.VScrollBar vsbPos 
      Height          =   2000
      Left            =   8600
      TabIndex        =   14
      Top             =   1200
      Width           =   255
   End
   Begin VB.Shape shpBox 
      BorderColor     =   &H00FF0000&
      FillColor       =   &H8000000D&
      FillStyle       =   0  'Solid
      Height          =   500
      Left            =   120
      Shape           =   3  'Circle
      Top             =   3000
      Width           =   500
   End
   Begin VB.Line linLevel 
      X1              =   120
      X2              =   3120
      Y1              =   3600
      Y2              =   3600
   End
   Begin VB.Line linUpright 
      X1              =   3300
      X2              =   3300
      Y1              =   3000
      Y2              =   3600
   End
   Begin VB.Line linSlanted 
      X1              =   3500
      X2              =   3800
      Y1              =   3000
      Y2              =   3300
   End
   Begin VB.DriveListBox drvDisk 
      Height          =   315
      Left            =   120
      TabIndex        =   15
      Top             =   3800
      Width           =   2000
   End
   Begin VB.DirListBox dirFolder 
      Height          =   1000
      Left            =   2200
      TabIndex        =   16
      Top             =   3800
      Width           =   2000
   End
   Begin VB.FileListBox filFiles 
      Height          =   1000
      Left            =   4300
      Pattern         =   "*.txt"
      TabIndex        =   17
      Top             =   3800
      Width           =   2000
   End
   Begin {8767A745-088E-4CA6-8594-073D6D2DE57A} dsgPlain 
      Left            =   6400
   End
   Begin MSComctlLib.ListView lvwRows 
      Height          =   1000
      Left            =   6400
      TabIndex        =   18
      Top             =   3800
      Width           =   2400
      _ExtentX        =   4233
      _ExtentY        =   1764
      View            =   3
      _Version        =   393217
      BeginProperty ColumnHeaders {BDD1F052-858B-11D1-B16A-00C0F0283628} 
         NumItems        =   1
         BeginProperty ColumnHeader(1) {BDD1F052-858B-11D1-B16A-00C0F0283628} 
            Text            =   "Name"
            Object.Width           =   2540
         EndProperty
      EndProperty
   End
End
Attribute VB_Name = "frmControls"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Option Explicit

' Form-level state
Private mCount As Long

Public Sub Reset()
    mCount = 0
    txtName.Text = ""
End Sub
