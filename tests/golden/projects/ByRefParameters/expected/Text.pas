unit Text;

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

  // Read only: a const parameter.
  function Clip( const s : string; n : longint = 3 ) : string;
  procedure Bump( var counter : longint; by : longint = 1 );
  // Passed on to a parameter that changes: var too.
  procedure BumpTwice( var total : longint );
  function NextToken( const line : string; var pos : longint ) : string;
  procedure Store( var v : olevariant );
  function Measure( p : longint; var extra : longint{ = 10} ) : longint;
  // Its address goes to a callback: VB's form stays.
  function EnumProc( hwnd : longint; var lParam : longint ) : longint;

implementation

  function Clip( const s : string; n : longint ) : string;
    begin
      result := Left( s, n );
    end;

  procedure Bump( var counter : longint; by : longint );
    begin
      counter := counter + by;
    end;

  procedure BumpTwice( var total : longint );
    begin
      Bump( total );
      Bump( total );
    end;

  function NextToken( const line : string; var pos : longint ) : string;
    begin
      pos := pos + 1;
      result := line[pos];
    end;

  procedure Store( var v : olevariant );
    begin
      v := 42;
    end;

  function Measure( p : longint; var extra : longint ) : longint;
    begin
      extra := extra + p;
      result := extra;
    end;

  function EnumProc( hwnd : longint; var lParam : longint ) : longint;
    begin
      result := 1;
    end;

end.
