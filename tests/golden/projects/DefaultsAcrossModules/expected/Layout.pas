unit Layout;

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

  const
    NO_POSITION : longint = -100; 

  type
    Anchor = (
      anLeft, 
      anRight
      );

  procedure RequestNewPosition( x : longint; y : longint = ( -100 ); redraw : boolean = false );
  function Pad( s : string; width : longint = ( 8 ) * 2; side : Anchor = anRight ) : string;
  procedure Probe;

implementation

  const
    DEFAULT_WIDTH : longint = 8; 

  procedure RequestNewPosition( x : longint; y : longint; redraw : boolean );
    begin
    end;

  function Pad( s : string; width : longint; side : Anchor ) : string;
    begin
      result := s;
    end;

  procedure Probe;
    begin
      Pad( 'own', DEFAULT_WIDTH * 2, anLeft );
    end;

end.
