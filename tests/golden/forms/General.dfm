object ppgGeneral: TppgGeneral
  Height = 200
  Width = 267
  object txtCaption: TEdit
    Left = 8
    TabOrder = 0
    OnChange = txtCaptionChange
  end
end
