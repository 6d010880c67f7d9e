unit Main;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, Variants, Math, StrUtils, DateUtils, Types, VBRuntime, ctlGauge;

  type
    TfrmMain =
      class(TForm)
          gauge : TctlGauge;
          gaugeSet_0 : TctlGauge;
          cmdStep : TButton;
          procedure cmdStepClick( Sender : TObject );
          function gaugeSet( Index : Integer ) : TctlGauge;
        private
          //EVENT gauge.OnChange
          procedure gaugeChange;
        public
      end;

  var
    frmMain : TfrmMain;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   gauge.Value = 5

  function TfrmMain.gaugeSet( Index : Integer ) : TctlGauge;
    begin
      case Index of
        0: result := gaugeSet_0;
      else
        result := nil;
        Err.&Raise( 340 );
      end;
    end;

  procedure TfrmMain.cmdStepClick( Sender : TObject );
    begin
      gauge.Value := gauge.Value + 1;
      gaugeSet_0.Value := gauge.Value;
    end;

  procedure TfrmMain.gaugeChange;
    begin
      Caption := 'changed';
    end;

end.
