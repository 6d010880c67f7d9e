object frmMain: TfrmMain
  Caption = 'Gauges'
  ClientHeight = 200
  ClientWidth = 267
  PixelsPerInch = 96
  Position = poDesigned
  inline gauge: TctlGauge
    Height = 40
    Left = 8
    TabOrder = 1
    Top = 8
    Width = 100
  end
  inline gaugeSet_0: TctlGauge
    Height = 40
    Left = 8
    TabOrder = 0
    Top = 56
    Width = 100
    Tag = 0
  end
  object cmdStep: TButton
    Caption = 'Step'
    Left = 133
    TabOrder = 2
    OnClick = cmdStepClick
  end
end
