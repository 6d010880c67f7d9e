unit ReDimSizes;

// DISCLAIMER!
// ==================================================================
// This source code has been automatically generated.
// It still requires extensive manual fixing, debugging and testing.
// IT IS NOT GUARANTEED TO COMPILE
// AND MUCH LESS TO BEHAVE EXACTLY LIKE THE ORIGINAL SOURCE CODE.
// Use it at your sole risk and discretion.
//

interface

  procedure Sizes( n : longint; lo : longint );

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

end.
