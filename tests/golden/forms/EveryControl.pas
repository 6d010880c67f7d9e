unit EveryControl;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, StdCtrls, ExtCtrls, FileCtrl, ComCtrls, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmControls =
      class(TForm)
          cmdGo : TButton;
          lblName : TLabel;
          txtName : TEdit;
          txtNotes : TMemo;
          chkDone : TCheckBox;
          chkMaybe : TCheckBox;
          fraChoice : TGroupBox;
          optA : TRadioButton;
          lstItems : TListBox;
          cboKind : TComboBox;
          picHolder : TPanel;
          lblInside : TLabel;
          picLogo : TImage;
          imgIcon : TImage;
          tmrTick : TTimer;
          tmrIdle : TTimer;
          hsbZoom : TScrollBar;
          vsbPos : TScrollBar;
          shpBox : TShape;
          linLevel : TBevel;
          linUpright : TBevel;
          linSlanted : TBevel;
          drvDisk : TDriveComboBox;
          dirFolder : TDirectoryListBox;
          filFiles : TFileListBox;
          dsgPlain : TPanel;
          lvwRows : TListView;
        private
          // Form-level state
          mCount : longint; 
        public
          procedure Reset;
      end;

  var
    frmControls : TfrmControls;

implementation

{$R *.dfm}

  // Not carried over to the .dfm (control.property = value):
  //   dsgPlain is a placeholder for the ActiveX control {8767A745-088E-4CA6-8594-073D6D2DE57A}
  //   frmControls.Icon = "EveryControl.frx":0000
  //   frmControls.LinkTopic = "Form1"
  //   frmControls.ScaleHeight = 6000
  //   frmControls.ScaleWidth = 9000
  //   lblName.TabIndex = 1
  //   txtNotes.Text = "EveryControl.frx":0010
  //   picHolder.ScaleHeight = 945
  //   picHolder.ScaleWidth = 1945
  //   lblInside.TabIndex = 11
  //   picLogo.Picture = "EveryControl.frx":0020
  //   picLogo.ScaleHeight = 465
  //   picLogo.ScaleWidth = 465
  //   picLogo.TabIndex = 12
  //   imgIcon.Picture = "EveryControl.frx":0030
  //   linSlanted is a slanted line: the bevel is level

  procedure TfrmControls.Reset;
    begin
      mCount := 0;
      txtName.Text := '';
    end;

end.
