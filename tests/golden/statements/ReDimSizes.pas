unit ReDimSizes;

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

  procedure Sizes( n : longint; lo : longint );
  procedure InLoops( n : longint );

implementation

  var
    mCache : TStringDynArray; 

  procedure Sizes( n : longint; lo : longint );
    var
      a : TIntegerDynArray; 
      grid : TDoubleDynArray; 
      fresh : array of string; 
    begin
      setlength( a, 0 );
      setlength( a, n + 1 ); // from 0
      setlength( a, 0 );
      setlength( a, n + 1 );
      a[n] := 1;
      setlength( a, 0 );
      setlength( a, 10 + 1 );
      setlength( a, 0 );
      setlength( a, n + 1 );
      setlength( a, 0 );
      setlength( a, 5 - -5 + 1 ); // negative lower bound
      setlength( grid, 0 );
      setlength( grid, n + 1, 3 + 1 );
      setlength( a, n + 1 + 1 ); // keeps the elements
      setlength( fresh, 3 + 1 );
      setlength( fresh, 0 );
      setlength( fresh, 4 + 1 );
      setlength( mCache, 0 );
      setlength( mCache, n + 1 );
    end;

  procedure InLoops( n : longint );
    var
      i : longint; 
      once : array of longint; 
      row : array of longint; 
      buf : array of byte; 
      tmp1 : longint;
    begin
      setlength( once, n + 1 ); // runs once: nothing to empty
      i := 1;
      tmp1 := n;
      while i <= tmp1 do
        begin
          setlength( row, 0 );
          setlength( row, i + 1 ); // a new, empty row each time
          row[i] := i;
          i := i + 1;
        end;
      repeat
        setlength( buf, 0 );
        setlength( buf, i + 1 );
        i := i - 1;
      until ( i = 0 );
    end;

end.
