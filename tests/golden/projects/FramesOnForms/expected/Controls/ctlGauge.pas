unit ctlGauge;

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
    TChangeEvent = procedure of object;

    TctlGauge =
      class(TFrame)
          lblValue : TLabel;
        private
          m_Value : longint; 
          fOnChange : TChangeEvent;
          procedure DoChange;
        public
          function GetValue : longint;
          procedure SetValue( v : longint );
          property Value : longint read GetValue write SetValue;
          property OnChange : TChangeEvent read fOnChange write fOnChange;
      end;

implementation

{$R *.dfm}

  function TctlGauge.GetValue : longint;
    begin
      result := m_Value;
    end;

  procedure TctlGauge.SetValue( v : longint );
    begin
      m_Value := v;
      lblValue.Caption := IntToStr( v );
      DoChange;
    end;

  procedure TctlGauge.DoChange;
    begin
      if Assigned( fOnChange )
        then fOnChange;
    end;

end.
