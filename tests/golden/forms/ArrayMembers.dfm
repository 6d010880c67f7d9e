object frmArr3: TfrmArr3
  PixelsPerInch = 96
  Position = poDesigned
  OnCreate = FormCreate
  object cmd_0: TButton
    Tag = 0
  end
  object cmd_2: TButton
    Tag = 2
  end
end
