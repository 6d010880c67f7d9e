program Viewer;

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
  frmAboutUnit in 'frmAboutUnit.pas' {frmAbout},
  frmStartUnit in 'frmStartUnit.pas' {frmStart},
  Shared in 'Shared.pas';

{$R *.res}

begin
  Application.Initialize;
  Application.CreateForm( TfrmStart, frmStart );
  Application.CreateForm( TfrmAbout, frmAbout );
  Application.Run;
end.
