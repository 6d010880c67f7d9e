program Gauges;

// DISCLAIMER!
// ==================================================================
// This source code has been automatically generated.
// It still requires extensive manual fixing, debugging and testing.
// IT IS NOT GUARANTEED TO COMPILE
// AND MUCH LESS TO BEHAVE EXACTLY LIKE THE ORIGINAL SOURCE CODE.
// Use it at your sole risk and discretion.
//

uses
  Forms,
  VBRuntime in 'VBRuntime.pas',
  Main in 'Main.pas' {frmMain},
  ctlGauge in 'Controls\ctlGauge.pas';

{$R *.res}

begin
  Application.Initialize;
  Application.CreateForm( TfrmMain, frmMain );
  Application.Run;
end.
