unit Caller;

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

  procedure Test;

implementation

  uses
    Layout;

  procedure Test;
    var
      s : string; 
    begin
      RequestNewPosition( 10, NO_POSITION, true );
      RequestNewPosition( 3, NO_POSITION, true );
      Layout.RequestNewPosition( 4 );
      s := Pad( 'a', ( 8 ) * 2, anLeft );
      s := Pad( 'b', ( 8 ) * 2, anLeft );
    end;

end.
