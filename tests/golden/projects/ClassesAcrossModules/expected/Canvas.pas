unit Canvas;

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
    SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

  type
    TCanvas =
      class
        private
          fWidth : longint;
        public
          procedure Resize( w : longint );
          property Width : longint read fWidth write fWidth; 
      end;

implementation

  procedure TCanvas.Resize( w : longint );
    begin
      Width := w;
    end;

end.
