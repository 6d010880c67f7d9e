unit GraphicsUnit;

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
    Windows, Messages, SysUtils, Classes, Graphics, Controls, Forms, Dialogs, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TfrmDraw =
      class(TForm)
          procedure FormPaint( Sender : TObject );
        private
        public
      end;

  var
    frmDraw : TfrmDraw;

implementation

{$R *.dfm}

  procedure TfrmDraw.FormPaint( Sender : TObject );
    begin
      //GRAPHICS Line ( 0, 0 )-( 50, 50 );
      //GRAPHICS self.Line ( 1, 1 )-Step ( 5, 5 ), vbRed, BF;
      //GRAPHICS Line -( 9, 9 );
      //GRAPHICS Circle ( 50, 50 ), 20, , , , 0.5;
      //GRAPHICS PSet ( 3, 3 );
      //Me.Print( ['x', 5] )
      //Me.Print
      //Me.Print( ['a', 'b'], ',' )
    end;

end.
