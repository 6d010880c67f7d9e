object frmCode: TfrmCode
  Caption = 'Code'
  ClientHeight = 200
  ClientWidth = 267
  PixelsPerInch = 96
  Position = poDesigned
  OnCreate = FormCreate
  object Text1: TEdit
  end
  object Label1: TLabel
    AutoSize = False
  end
  object Check1: TCheckBox
  end
  object List1: TListBox
  end
  object Combo1: TComboBox
  end
end
