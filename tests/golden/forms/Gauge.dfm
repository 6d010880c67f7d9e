object Gauge: TGauge
  Color = clBtnFace
  Height = 100
  Left = 0
  Top = 0
  Width = 200
  OnResize = FrameResize
  object lblValue: TLabel
    Caption = '0%'
    Height = 17
    Left = 0
    Top = 0
    Width = 67
    AutoSize = False
  end
end
