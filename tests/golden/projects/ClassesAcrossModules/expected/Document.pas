unit Document;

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
    SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime, Canvas;

  type
    TDocument =
      class
        private
          fTitle : string;
          mCanvas : TCanvas; 
          mLayers : Collection;  // not a class of the project
          mMain : TCanvas; 
        public
          constructor Create;
          function MakeCanvas : TCanvas;
          function IsCanvas( o : olevariant ) : boolean;
          property Title : string read fTitle write fTitle; 
      end;

implementation

  constructor TDocument.Create;
    begin
      mLayers := Collection.Create;
      mMain := TCanvas.Create;
    end;

  function TDocument.MakeCanvas : TCanvas;
    var
      c : TCanvas; 
    begin
      c := TCanvas.Create;
      c.Resize( 640 );
      result := c;
    end;

  function TDocument.IsCanvas( o : olevariant ) : boolean;
    begin
      result := o is TCanvas;
    end;

end.
