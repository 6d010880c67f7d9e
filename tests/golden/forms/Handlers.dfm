object frmHandlers: TfrmHandlers
  Caption = 'Handlers'
  ClientHeight = 200
  Left = 4
  Top = 23
  ClientWidth = 267
  Font.Charset = 0
  Font.Color = clBtnText
  Font.Height = -13
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold, fsUnderline, fsStrikeOut]
  PixelsPerInch = 96
  Position = poDesigned
  OnCreate = FormCreate
  OnActivate = FormActivate
  OnDeactivate = FormDeactivate
  OnResize = FormResize
  OnPaint = FormPaint
  OnDestroy = FormDestroy
  object cmdDigit_0: TButton
    Caption = '0'
    Height = 25
    Left = 8
    TabOrder = 0
    Top = 8
    Width = 25
    Tag = 0
    Font.Charset = 0
    Font.Height = -16
    Font.Name = 'Arial'
    Font.Style = [fsBold, fsUnderline, fsStrikeOut]
    ParentFont = False
    OnClick = cmdDigitClick
  end
  object cmdDigit_1: TButton
    Caption = '1'
    Height = 25
    Left = 40
    TabOrder = 1
    Top = 8
    Width = 25
    Tag = 1
    OnClick = cmdDigitClick
  end
  object txtInput: TEdit
    Height = 19
    Left = 8
    TabOrder = 2
    Top = 40
    Width = 133
    Font.Charset = 0
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'MS Sans Serif'
    Font.Style = [fsBold, fsUnderline, fsStrikeOut]
    ParentFont = False
    OnChange = txtInputChange
    OnEnter = txtInputEnter
    OnExit = txtInputExit
  end
  object lblStatus: TLabel
    AutoSize = True
    Caption = 'Ready'
    Height = 13
    Left = 8
    Top = 67
    Width = 31
    OnClick = lblStatusClick
    OnDblClick = lblStatusDblClick
  end
  object tmrClock: TTimer
    Interval = 1000
    Left = 200
    Top = 8
    OnTimer = tmrClockTimer
  end
  object hsbLevel: TScrollBar
    Kind = sbHorizontal
    Height = 17
    Left = 8
    TabOrder = 3
    Top = 93
    Width = 133
    Max = 10
    OnChange = hsbLevelChange
  end
end
