object frmDraw: TfrmDraw
  PixelsPerInch = 96
  Position = poDesigned
  OnPaint = FormPaint
end
