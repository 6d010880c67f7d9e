unit Drawing;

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
    SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime, Canvas, Document;

  var
    // The module is known by its VB name, its unit by its file.
    gDocument : TDocument; 

  procedure Redraw( c : TCanvas );

implementation

  procedure Redraw( c : TCanvas );
    begin
      c.Resize( 100 );
    end;

initialization
  gDocument := TDocument.Create;

end.
