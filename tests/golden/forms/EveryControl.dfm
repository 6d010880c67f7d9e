object frmControls: TfrmControls
  Color = $00C0FFFF
  BorderStyle = bsDialog
  Caption = 'Every "control"'
  ClientHeight = 400
  Left = 3
  Top = 22
  ClientWidth = 600
  KeyPreview = True
  Position = poScreenCenter
  WindowState = wsMaximized
  BorderIcons = [biSystemMenu, biMinimize]
  PixelsPerInch = 96
  object cmdGo: TButton
    Caption = '&Go'
    Default = True
    Enabled = False
    Height = 25
    Left = 8
    TabOrder = 0
    Hint = 'Start it'
    Top = 8
    Width = 81
    ShowHint = True
  end
  object lblName: TLabel
    Alignment = taRightJustify
    Transparent = True
    Caption = 'Name:'
    Height = 17
    Left = 8
    Top = 40
    Width = 67
    AutoSize = False
    Font.Color = $000000FF
    Font.Style = []
    ParentFont = False
  end
  object txtName: TEdit
    Color = clWindow
    Height = 19
    Left = 80
    ReadOnly = True
    MaxLength = 40
    TabOrder = 1
    Text = 'Café O''Brien'
    Top = 40
    Width = 133
  end
  object txtNotes: TMemo
    Height = 67
    Left = 80
    ScrollBars = ssVertical
    TabOrder = 2
    Top = 67
    Width = 133
  end
  object chkDone: TCheckBox
    Alignment = taLeftJustify
    Caption = 'Done'
    Height = 17
    Left = 8
    TabOrder = 3
    Top = 140
    Checked = True
    Width = 80
  end
  object chkMaybe: TCheckBox
    Caption = 'Maybe'
    Height = 17
    Left = 93
    TabOrder = 4
    Top = 140
    AllowGrayed = True
    State = cbGrayed
    Width = 80
  end
  object fraChoice: TGroupBox
    Caption = 'Choice'
    Height = 67
    Left = 227
    TabOrder = 5
    Top = 8
    Width = 133
    object optA: TRadioButton
      Caption = 'A'
      Height = 17
      Left = 8
      TabOrder = 0
      Top = 16
      Checked = True
      Width = 53
    end
  end
  object lstItems: TListBox
    Height = 67
    Left = 227
    TabOrder = 6
    Top = 80
    Width = 133
  end
  object cboKind: TComboBox
    Height = 21
    Left = 227
    Style = csDropDownList
    TabOrder = 7
    Text = 'first'
    Top = 153
    Width = 133
  end
  object picHolder: TPanel
    Align = alTop
    Height = 67
    Left = 373
    TabOrder = 8
    Top = 8
    Width = 133
    object lblInside: TLabel
      Caption = 'Inside'
      Height = 17
      Left = 4
      Top = 4
      Width = 53
      AutoSize = False
    end
  end
  object picLogo: TImage
    Height = 33
    Left = 373
    Top = 80
    Width = 33
  end
  object imgIcon: TImage
    Height = 32
    Left = 413
    Stretch = True
    Top = 80
    Width = 32
  end
  object tmrTick: TTimer
    Interval = 500
    Left = 560
    Top = 8
  end
  object tmrIdle: TTimer
    Enabled = False
    Left = 560
    Top = 40
    Interval = 0
  end
  object hsbZoom: TScrollBar
    Kind = sbHorizontal
    Height = 17
    LargeChange = 10
    Left = 8
    TabOrder = 9
    Top = 173
    Width = 200
    Min = 10
    Max = 200
    Position = 100
  end
  object vsbPos: TScrollBar
    Kind = sbVertical
    Height = 133
    Left = 573
    TabOrder = 10
    Top = 80
    Width = 17
    Max = 32767
  end
  object shpBox: TShape
    Pen.Color = $00FF0000
    Height = 33
    Left = 8
    Shape = stCircle
    Top = 200
    Width = 33
    Brush.Color = clHighlight
  end
  object linLevel: TBevel
    Left = 8
    Top = 240
    Width = 200
    Height = 2
    Shape = bsTopLine
  end
  object linUpright: TBevel
    Left = 220
    Top = 200
    Width = 2
    Height = 40
    Shape = bsLeftLine
  end
  object linSlanted: TBevel
    Left = 233
    Top = 200
    Width = 20
    Height = 20
    Shape = bsTopLine
  end
  object drvDisk: TDriveComboBox
    Height = 21
    Left = 8
    TabOrder = 11
    Top = 253
    Width = 133
  end
  object dirFolder: TDirectoryListBox
    Height = 67
    Left = 147
    TabOrder = 12
    Top = 253
    Width = 133
  end
  object filFiles: TFileListBox
    Height = 67
    Left = 287
    Mask = '*.txt'
    TabOrder = 13
    Top = 253
    Width = 133
  end
  object dsgPlain: TPanel
    Caption = '{8767A745-088E-4CA6-8594-073D6D2DE57A}'
    Left = 427
  end
  object lvwRows: TListView
    Height = 67
    Left = 427
    TabOrder = 14
    Top = 253
    Width = 160
    ViewStyle = vsReport
    Columns = <
      item
        Caption = 'Name'
        Width = 96
      end>
  end
end
