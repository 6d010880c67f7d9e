VERSION 5.00
Begin VB.Form frmMain
   Caption = "Gauges"
   ClientHeight = 3000
   ClientWidth = 4000
   Begin Gauges.ctlGauge gauge
      Height = 600
      Left = 120
      TabIndex = 1
      Top = 120
      Width = 1500
      _ExtentX = 2646
      _ExtentY = 1058
      Value = 5
   End
   Begin Gauges.ctlGauge gaugeSet
      Height = 600
      Index = 0
      Left = 120
      TabIndex = 0
      Top = 840
      Width = 1500
   End
   Begin VB.CommandButton cmdStep
      Caption = "Step"
      Left = 2000
      TabIndex = 2
   End
End
Attribute VB_Name = "frmMain"
Private Sub cmdStep_Click()
  gauge.Value = gauge.Value + 1
  gaugeSet(0).Value = gauge.Value
End Sub
Private Sub gauge_Change()
  Caption = "changed"
End Sub
