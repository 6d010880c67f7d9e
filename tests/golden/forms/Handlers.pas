unit Handlers;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmHandlers =
      class(TForm)
          cmdDigit_0 : TButton;
          cmdDigit_1 : TButton;
          txtInput : TEdit;
          lblStatus : TLabel;
          tmrClock : TTimer;
          hsbLevel : TScrollBar;
          procedure FormCreate( Sender : TObject );
          procedure FormActivate( Sender : TObject );
          procedure FormDeactivate( Sender : TObject );
          procedure FormResize( Sender : TObject );
          procedure FormPaint( Sender : TObject );
          procedure FormDestroy( Sender : TObject );
          procedure cmdDigitClick( Sender : TObject );
          procedure txtInputChange( Sender : TObject );
          procedure txtInputEnter( Sender : TObject );
          procedure txtInputExit( Sender : TObject );
          procedure lblStatusClick( Sender : TObject );
          procedure lblStatusDblClick( Sender : TObject );
          procedure tmrClockTimer( Sender : TObject );
          procedure hsbLevelChange( Sender : TObject );
          function cmdDigit( Index : Integer ) : TButton;
        private
          //EVENT no VCL event for Form_Initialize
          procedure FormInitialize;
          //EVENT OnCloseQuery
          procedure FormCloseQuery( var Cancel : smallint; var UnloadMode : smallint );
          //EVENT OnClose
          procedure FormClose( var Cancel : smallint );
          //EVENT txtInput.OnKeyPress
          procedure txtInputKeyPress( var KeyAscii : smallint );
          //EVENT txtInput.OnMouseDown
          procedure txtInputMouseDown( var Button : smallint; var Shift : smallint; var X : single; var Y : single );
          //EVENT lblStatus.OnEnter (not on TLabel)
          procedure lblStatusEnter;
          //EVENT hsbLevel.OnScroll
          procedure hsbLevelScroll;
        public
          function Other_Click : longint;
      end;

  var
    frmHandlers : TfrmHandlers;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   lblStatus.TabIndex = 3

  function TfrmHandlers.cmdDigit( Index : Integer ) : TButton;
    begin
      case Index of
        0: result := cmdDigit_0;
        1: result := cmdDigit_1;
      else
        result := nil;
        Err.&Raise( 340 );
      end;
    end;

  procedure TfrmHandlers.FormInitialize;
    begin
      Debug.Print( ['initialize'] );
    end;

  procedure TfrmHandlers.FormCreate( Sender : TObject );
    begin
      txtInputChange( self );
    end;

  procedure TfrmHandlers.FormActivate( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.FormDeactivate( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.FormResize( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.FormPaint( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.FormDestroy( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.FormCloseQuery( var Cancel : smallint; var UnloadMode : smallint );
    begin
      Cancel := 0;
    end;

  procedure TfrmHandlers.FormClose( var Cancel : smallint );
    begin
    end;

  procedure TfrmHandlers.cmdDigitClick( Sender : TObject );
    var
      Index : smallint;
    begin
      Index := TComponent( Sender ).Tag;
      txtInput.Text := txtInput.Text + IntToStr( Index );
    end;

  procedure TfrmHandlers.txtInputChange( Sender : TObject );
    begin
      lblStatus.Caption := txtInput.Text;
    end;

  procedure TfrmHandlers.txtInputEnter( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.txtInputExit( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.txtInputKeyPress( var KeyAscii : smallint );
    begin
      if ( KeyAscii = 13 )
        then
          begin
            KeyAscii := 0;
          end;
    end;

  procedure TfrmHandlers.txtInputMouseDown( var Button : smallint; var Shift : smallint; var X : single; var Y : single );
    begin
    end;

  procedure TfrmHandlers.lblStatusClick( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.lblStatusDblClick( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.lblStatusEnter;
    begin
    end;

  procedure TfrmHandlers.tmrClockTimer( Sender : TObject );
    begin
      FormPaint( self );
    end;

  procedure TfrmHandlers.hsbLevelChange( Sender : TObject );
    begin
    end;

  procedure TfrmHandlers.hsbLevelScroll;
    begin
    end;

  function TfrmHandlers.Other_Click : longint;
    begin
      result := 1;
    end;

end.
