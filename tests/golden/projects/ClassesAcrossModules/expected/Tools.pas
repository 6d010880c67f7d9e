unit Tools;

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

  procedure Run;

implementation

  uses
    Canvas, Document, Drawing;

  procedure Run;
    var
      d : TDocument; 
      scratch : TCanvas; 
    begin
      scratch := TCanvas.Create;
      d := TDocument.Create;
      Drawing.Redraw( d.MakeCanvas );
      Redraw( gDocument.MakeCanvas );
      scratch.Resize( 5 );
    end;

end.
