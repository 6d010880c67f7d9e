object ctlGauge: TctlGauge
  Height = 40
  Width = 100
  object lblValue: TLabel
    Caption = '0'
    AutoSize = False
  end
end
