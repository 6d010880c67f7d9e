unit frmMainUnit;

{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}
{$B+}

// DISCLAIMER!
// ==================================================================
// This source code has been automatically generated.
// It still requires extensive manual fixing, debugging and testing.
// IT IS NOT GUARANTEED TO COMPILE
// AND MUCH LESS TO BEHAVE EXACTLY LIKE THE ORIGINAL SOURCE CODE.
// Use it at your sole risk and discretion.
//

interface

  uses
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmMain =
      class(TForm)
          cmdGo : TButton;
          procedure cmdGoClick( Sender : TObject );
        private
        public
      end;

  var
    frmMain : TfrmMain;

implementation

  uses
    MainUnit;

{$R *.dfm}

  procedure TfrmMain.cmdGoClick( Sender : TObject );
    begin
      Report( 'go' );
    end;

end.
