unit ArrayCalls;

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
    TfrmArr2 =
      class(TForm)
          cmd_0 : TButton;
          cmd_1 : TButton;
          Text1 : TEdit;
          procedure cmdClick( Sender : TObject );
          procedure FormCreate( Sender : TObject );
          function cmd( Index : Integer ) : TButton;
        private
        public
      end;

  var
    frmArr2 : TfrmArr2;

implementation

{$R *.dfm}

  function TfrmArr2.cmd( Index : Integer ) : TButton;
    begin
      case Index of
        0: result := cmd_0;
        1: result := cmd_1;
      else
        result := nil;
        Err.&Raise( 340 );
      end;
    end;

  procedure TfrmArr2.cmdClick( Sender : TObject );
    var
      Index : smallint;
      s : string; 
    begin
      Index := TComponent( Sender ).Tag;
      s := Text1.Text;
      cmd_1.Caption := s + cmd( Index ).Tag;
      Debug.Print( [length( Text1 ), Val( Text1 )], ',' );
    end;

  procedure TfrmArr2.FormCreate( Sender : TObject );
    var
      tmp1 : smallint;
    begin
      tmp1 := 0;
      cmdClick( cmd_0 );
      cmdClick( cmd( n ) );
    end;

end.
