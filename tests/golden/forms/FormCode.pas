unit FormCode;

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
    TfrmCode =
      class(TForm)
          Text1 : TEdit;
          Label1 : TLabel;
          Check1 : TCheckBox;
          List1 : TListBox;
          Combo1 : TComboBox;
          procedure FormCreate( Sender : TObject );
        private
          procedure Mark( const c : TControl; var t : TEdit; const f : TForm );
        public
      end;

  var
    frmCode : TfrmCode;

implementation

{$R *.dfm}

  procedure TfrmCode.FormCreate( Sender : TObject );
    begin
      Text1.Text := 'x';
      Label1.Caption := 'y';
      Check1.State := TCheckBoxState( 1 );
      List1.Items.Add( 'a' );
      List1.ItemIndex := 0;
      Combo1.Items.Insert( 0, 'b' );
      Debug.Print( [List1.Items.Count, List1.ItemIndex, List1.Items[ 0 ]], ',,' );
      self.Width := 400;
      self.Caption := Text1.Text + Label1.Caption;
      Debug.Print( [self.Handle, ClientWidth, self.ClientHeight], ',,' );
      frmOther.ShowModal;
      frmOther.Show;
      { Load frmOther: the program creates every form when it starts };
      frmOther.Close;
      self.Hide;
      Close;
      List1.Clear;
      List1.Items.Delete( 0 );
      Text1.Width := 100;
      //TWIPS Left in twips
      self.Left := Screen.Width / 2;
      if ( ActiveControl = Text1 )
        then
          begin
            Text1.Hint := 'here';
          end;
      if ( Ord( Check1.State ) = 1 )
        then
          begin
            Label1.Caption := List1.Items[ List1.ItemIndex ];
          end;
    end;

  procedure TfrmCode.Mark( const c : TControl; var t : TEdit; const f : TForm );
    begin
      if c is TButton
        then
          begin
            t.SelStart := 0;
          end;
    end;

end.
