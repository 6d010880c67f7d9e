unit General;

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
    TppgGeneral =
      class(TFrame)
          txtCaption : TEdit;
          procedure txtCaptionChange( Sender : TObject );
        private
          //EVENT no VCL event for PropertyPage_ApplyChanges
          procedure FrameApplyChanges;
          //EVENT no VCL event for PropertyPage_SelectionChanged
          procedure FrameSelectionChanged;
        public
      end;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   ppgGeneral.Caption = "General"

  procedure TppgGeneral.FrameApplyChanges;
    begin
      SelectedControls( 0 ).Caption := txtCaption.Text;
    end;

  procedure TppgGeneral.FrameSelectionChanged;
    begin
      txtCaption.Text := SelectedControls( 0 ).Caption;
    end;

  procedure TppgGeneral.txtCaptionChange( Sender : TObject );
    begin
      Changed := true;
    end;

end.
