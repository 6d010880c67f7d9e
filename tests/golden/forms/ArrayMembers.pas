unit ArrayMembers;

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
    TfrmArr3 =
      class(TForm)
          cmd_0 : TButton;
          cmd_2 : TButton;
          procedure FormCreate( Sender : TObject );
          function cmd( Index : Integer ) : TButton;
        private
        public
      end;

  var
    frmArr3 : TfrmArr3;

implementation

{$R *.dfm}

  function TfrmArr3.cmd( Index : Integer ) : TButton;
    begin
      case Index of
        0: result := cmd_0;
        2: result := cmd_2;
      else
        result := nil;
        Err.&Raise( 340 );
      end;
    end;

  procedure TfrmArr3.FormCreate( Sender : TObject );
    var
      i : smallint; 
    begin
      for i := 0 {cmd.LBound as designed} to 2 {cmd.UBound as designed} do
        begin
          Debug.Print( ['cmd' + 2 {cmd.Count as designed}] );
        end;
      //LOAD Load cmd( 3 );
      //LOAD Unload cmd( 3 );
    end;

end.
