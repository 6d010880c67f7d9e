object frmStart: TfrmStart
  Caption = 'frmStart'
  ClientHeight = 133
  Left = 4
  Top = 30
  ClientWidth = 200
  PixelsPerInch = 96
  Position = poDesigned
  OnCreate = FormCreate
end
