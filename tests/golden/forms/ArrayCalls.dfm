object frmArr2: TfrmArr2
  PixelsPerInch = 96
  Position = poDesigned
  OnCreate = FormCreate
  object cmd_0: TButton
    Tag = 0
    OnClick = cmdClick
  end
  object cmd_1: TButton
    Tag = 1
    OnClick = cmdClick
  end
  object Text1: TEdit
  end
end
