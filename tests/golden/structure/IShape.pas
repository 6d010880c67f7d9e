unit IShapeUnit;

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
    EUnit = (
      Pixels, 
      Points
      );

  type
    IShape =
      interface
        // The surface, in square units
        function Area( &unit : EUnit ) : double;
          // each shape computes its own
        procedure Draw;
        function GetName : string;
        procedure SetName( value : string );
        property Name : string read GetName write SetName;
      end;

implementation

end.
