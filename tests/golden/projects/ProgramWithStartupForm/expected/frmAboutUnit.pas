unit frmAboutUnit;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmAbout =
      class(TForm)
          procedure FormCreate( Sender : TObject );
        private
        public
      end;

  var
    frmAbout : TfrmAbout;

implementation

  uses
    Shared;

{$R *.dfm}

  procedure TfrmAbout.FormCreate( Sender : TObject );
    begin
      Counter := Counter + 1;
    end;

end.
