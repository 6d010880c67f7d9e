VERSION 5.00
Object = "{BDC217C8-ED16-11CD-956C-0000C04E4C0A}#1.1#0"; "TABCTL32.OCX"
Begin VB.Form frmDesigner
   Caption = "Arrays"
   ClientHeight = 3000
   ClientWidth = 4000
   ScaleMode = 3  'Pixel
   BeginProperty Font
      Name = "Tahoma"
      Size = 8.25
      Weight = 700
   EndProperty
   Begin VB.CommandButton cmd
      Caption = "A"
      Index = 0
      Left = 120
      TabIndex = 3
   End
   Begin VB.CommandButton cmd
      Caption = "B"
      Index = 1
      Left = 600
      TabIndex = 1
   End
   Begin VB.CommandButton cmd_1
      Caption = "Plain"
      TabIndex = 0
   End
   Begin VB.CommandButton File
      Caption = "File"
      TabIndex = 2
   End
   Begin VB.Label lblRed
      ForeColor = &H000000FF&
      Caption = "red"
   End
   Begin VB.Line linA
      X1 = 10
      X2 = 110
      Y1 = 20
      Y2 = 20
   End
   Begin VB.HScrollBar hsb
      Min = 100
      Max = 0
      Value = 50
   End
   Begin VB.TextBox txtPwd
      PasswordChar = "*"
      MultiLine = -1
      ScrollBars = 3
   End
   Begin VB.Shape shp
   End
   Begin VB.PictureBox pic
      BorderStyle = 0
      Begin VB.TextBox txtIn
         TabIndex = 9
      End
      Begin VB.TextBox txtIn2
         TabIndex = 5
      End
   End
   Begin VB.Frame fra
      BorderStyle = 0
      Caption = "hidden"
   End
   Begin TabDlg.SSTab tabs
      Tabs = 2
      TabCaption(0) = "One"
      Tab(0).Control(0) = "txtT0"
      Tab(0).ControlCount = 1
      TabCaption(1) = "Two"
      Tab(1).Control(0) = "txtT1"
      Tab(1).ControlCount = 1
      Begin VB.TextBox txtT0
         Left = 120
         Top = 600
      End
      Begin VB.TextBox txtT1
         Left = -74880
         Top = 600
      End
   End
   Begin MSWinsockLib.Winsock sock
      _ExtentX = 741
      _ExtentY = 741
   End
   Begin MSComctlLib.StatusBar sbMain
      Align = 2
      Height = 300
      BeginProperty Panels {8E3867A5-8586-11D1-B16A-00C0F0283628}
         NumPanels = 2
         BeginProperty Panel1 {8E3867AB-8586-11D1-B16A-00C0F0283628}
            Text = "Ready"
            TextSave = "Ready"
            Object.Width = 3528
         EndProperty
         BeginProperty Panel2 {8E3867AB-8586-11D1-B16A-00C0F0283628}
            Object.Width = 1764
         EndProperty
      EndProperty
   End
   Begin MSComDlg.CommonDialog dlg
      Left = 240
      Top = 480
      _ExtentX = 847
      _ExtentY = 847
      _Version = 393216
      Filter = "Text|*.txt"
      DialogTitle = "Save as"
   End
   Begin VB.Menu mnuPop
      Caption = "Pop"
      Visible = 0   'False
      Begin VB.Menu mnuPopItem
         Caption = "Item"
      End
   End
End
Attribute VB_Name = "frmDesigner"
Private Sub cmd_Click(Index As Integer)
  cmd(1).Caption = "x" & Index
  cmd(Index).Enabled = False
  File.Caption = "f"
End Sub
Private Sub mnuPopItem_Click()
  dlg.ShowSave
  If dlg.FileName = "" Then dlg.ShowColor
  PopupMenu mnuPop
End Sub
