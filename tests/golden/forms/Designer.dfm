object frmDesigner: TfrmDesigner
  Caption = 'Arrays'
  ClientHeight = 200
  ClientWidth = 267
  Font.Height = -11
  Font.Name = 'Tahoma'
  Font.Style = [fsBold]
  PixelsPerInch = 96
  Position = poDesigned
  object cmd_0: TButton
    Caption = 'A'
    Left = 8
    TabOrder = 3
    Tag = 0
    OnClick = cmdClick
  end
  object cmd_1_: TButton
    Caption = 'B'
    Left = 40
    TabOrder = 1
    Tag = 1
    OnClick = cmdClick
  end
  object cmd_1: TButton
    Caption = 'Plain'
    TabOrder = 0
  end
  object File: TButton
    Caption = 'File'
    TabOrder = 2
  end
  object lblRed: TLabel
    Caption = 'red'
    AutoSize = False
    Font.Color = $000000FF
    Font.Height = -11
    Font.Name = 'Tahoma'
    Font.Style = [fsBold]
    ParentFont = False
  end
  object linA: TBevel
    Left = 10
    Top = 20
    Width = 100
    Height = 2
    Shape = bsTopLine
  end
  object hsb: TScrollBar
    Kind = sbHorizontal
    Max = 100
    Position = 50
  end
  object txtPwd: TMemo
    ScrollBars = ssBoth
    WordWrap = False
  end
  object shp: TShape
    Brush.Color = clBlack
    Brush.Style = bsClear
  end
  object pic: TPanel
    BevelOuter = bvNone
    object txtIn: TEdit
      TabOrder = 1
    end
    object txtIn2: TEdit
      TabOrder = 0
    end
  end
  object fra: TPanel
    BevelOuter = bvNone
  end
  object tabs: TPageControl
    ActivePage = tabsTab0
    object tabsTab0: TTabSheet
      Caption = 'One'
      object txtT0: TEdit
        Left = 8
        Top = 20
      end
    end
    object tabsTab1: TTabSheet
      Caption = 'Two'
      object txtT1: TEdit
        Left = 8
        Top = 20
      end
    end
  end
  object sock: TPanel
    Caption = 'MSWinsockLib.Winsock'
    Visible = False
    Width = 28
    Height = 28
  end
  object sbMain: TStatusBar
    Align = alBottom
    Height = 20
    Panels = <
      item
        Text = 'Ready'
        Width = 133
      end
      item
        Width = 67
      end>
    SimplePanel = False
  end
  object dlg: TSaveDialog
    Left = 16
    Top = 32
    Filter = 'Text|*.txt'
    Title = 'Save as'
  end
  object mnuPop: TPopupMenu
    object mnuPopItem: TMenuItem
      Caption = 'Item'
      OnClick = mnuPopItemClick
    end
  end
end
