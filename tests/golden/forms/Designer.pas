unit Designer;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls, Menus, ComCtrls, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmDesigner =
      class(TForm)
          cmd_0 : TButton;
          cmd_1_ : TButton;
          cmd_1 : TButton;
          &File : TButton;
          lblRed : TLabel;
          linA : TBevel;
          hsb : TScrollBar;
          txtPwd : TMemo;
          shp : TShape;
          pic : TPanel;
          txtIn : TEdit;
          txtIn2 : TEdit;
          fra : TPanel;
          tabs : TPageControl;
          tabsTab0 : TTabSheet;
          tabsTab1 : TTabSheet;
          txtT0 : TEdit;
          txtT1 : TEdit;
          sock : TPanel;
          sbMain : TStatusBar;
          dlg : TSaveDialog;
          mnuPop : TPopupMenu;
          mnuPopItem : TMenuItem;
          procedure cmdClick( Sender : TObject );
          procedure mnuPopItemClick( Sender : TObject );
          function cmd( Index : Integer ) : TButton;
        private
        public
      end;

  var
    frmDesigner : TfrmDesigner;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   dlg is also shown as a TColorDialog: add one for it
  //   sock is a placeholder for the ActiveX control MSWinsockLib.Winsock
  //   frmDesigner.ScaleMode = 3
  //   hsb.Min = 100, Max = 0: a reversed range, written from the lower to the higher
  //   txtPwd.PasswordChar = "*"
  //   fra.Caption = "hidden"
  //   mnuPop.Caption = "Pop"

  function TfrmDesigner.cmd( Index : Integer ) : TButton;
    begin
      case Index of
        0: result := cmd_0;
        1: result := cmd_1_;
      else
        result := nil;
        Err.&Raise( 340 );
      end;
    end;

  procedure TfrmDesigner.cmdClick( Sender : TObject );
    var
      Index : smallint;
    begin
      Index := TComponent( Sender ).Tag;
      cmd_1_.Caption := 'x' + IntToStr( Index );
      cmd( Index ).Enabled := false;
      &File.Caption := 'f';
    end;

  procedure TfrmDesigner.mnuPopItemClick( Sender : TObject );
    begin
      dlg.Execute;
      if ( dlg.FileName = '' )
        then
          begin
            dlg.ShowColor;
          end;
      PopupMenu( mnuPop );
    end;

end.
