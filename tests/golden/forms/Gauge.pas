unit Gauge;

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
    TChangedEvent = procedure of object;

    TGauge =
      class(TFrame)
          lblValue : TLabel;
          procedure FrameResize( Sender : TObject );
        private
          mValue : longint; 
          fOnChanged : TChangedEvent;
          procedure DoChanged;
          //EVENT no VCL event for UserControl_Initialize
          procedure FrameInitialize;
          //EVENT no VCL event for UserControl_ReadProperties
          procedure FrameReadProperties( var PropBag : PropertyBag );
        public
          function GetValue : longint;
          procedure SetValue( v : longint );
          property Value : longint read GetValue write SetValue;
          property OnChanged : TChangedEvent read fOnChanged write fOnChanged;
      end;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   Gauge.ScaleHeight = 1500
  //   Gauge.ScaleWidth = 3000
  //   Gauge.ToolboxBitmap = "Gauge.ctx":0000
  //   lblValue.TabIndex = 0

  procedure TGauge.FrameInitialize;
    begin
      mValue := 0;
    end;

  procedure TGauge.FrameResize( Sender : TObject );
    begin
      //TWIPS Width in twips
      lblValue.Width := UserControl.ScaleWidth;
    end;

  procedure TGauge.FrameReadProperties( var PropBag : PropertyBag );
    begin
      mValue := PropBag.ReadProperty( 'Value', 0 );
    end;

  function TGauge.GetValue : longint;
    begin
      result := mValue;
    end;

  procedure TGauge.SetValue( v : longint );
    begin
      mValue := v;
      lblValue.Caption := IntToStr( v ) + '%';
      DoChanged;
    end;

  procedure TGauge.DoChanged;
    begin
      if Assigned( fOnChanged )
        then fOnChanged;
    end;

end.
