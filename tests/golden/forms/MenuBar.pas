unit MenuBar;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, Menus, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmMenus =
      class(TForm)
          MainMenu1 : TMainMenu;
          mnuFile : TMenuItem;
          mnuSave : TMenuItem;
          mnuSep : TMenuItem;
          mnuRecent_0 : TMenuItem;
          mnuRecent_1 : TMenuItem;
          mnuExit : TMenuItem;
          mnuView : TMenuItem;
          mnuRefresh : TMenuItem;
          mnuHelp : TMenuItem;
          procedure mnuSaveClick( Sender : TObject );
          procedure mnuRecentClick( Sender : TObject );
          procedure mnuExitClick( Sender : TObject );
          function mnuRecent( Index : Integer ) : TMenuItem;
        private
          procedure Save;
          procedure OpenRecent( n : smallint );
        public
      end;

  var
    frmMenus : TfrmMenus;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   mnuHelp.NegotiatePosition = 3
  //   mnuHelp.WindowList = -1

  function TfrmMenus.mnuRecent( Index : Integer ) : TMenuItem;
    begin
      case Index of
        0: result := mnuRecent_0;
        1: result := mnuRecent_1;
      else
        result := nil;
        Err.&Raise( 340 );
      end;
    end;

  procedure TfrmMenus.mnuSaveClick( Sender : TObject );
    begin
      // Saves the document
      Save;
    end;

  procedure TfrmMenus.mnuRecentClick( Sender : TObject );
    var
      Index : smallint;
    begin
      Index := TComponent( Sender ).Tag;
      OpenRecent( Index );
    end;

  procedure TfrmMenus.mnuExitClick( Sender : TObject );
    begin
      Close;
    end;

  procedure TfrmMenus.Save;
    begin
    end;

  procedure TfrmMenus.OpenRecent( n : smallint );
    begin
    end;

end.
