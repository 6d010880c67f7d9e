object frmMain: TfrmMain
  Caption = 'Main'
  ClientHeight = 200
  Left = 4
  Top = 30
  ClientWidth = 267
  PixelsPerInch = 96
  Position = poDesigned
  object cmdGo: TButton
    Caption = 'Go'
    Height = 25
    Left = 8
    TabOrder = 0
    Top = 8
    Width = 81
    OnClick = cmdGoClick
  end
end
