unit ReDimLowerBound;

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

  procedure Fill( n : longint );
  procedure Other( const b : TIntegerDynArray );

implementation

  var
    // ReDim a(1 To n) leaves index 0 of the Delphi array unused: where every ReDim
    // of the module gives an array one constant lower bound, LBound is that bound.
    m : TIntegerDynArray; 
    k : TIntegerDynArray; 

  procedure Fill( n : longint );
    var
      a : TStringDynArray; 
      i : longint; 
    begin
      setlength( a, 0 );
      setlength( a, n + 1 );
      setlength( m, 0 );
      setlength( m, 3 + 1 );
      setlength( m, n + 1 );
      setlength( k, 0 );
      setlength( k, 3 + 1 );
      for i := 1 to high( a ) do
        begin
          a[i] := 'x';
        end;
      i := 1 + low( k );
    end;

  procedure Other( const b : TIntegerDynArray );
    var
      z : longint; 
    begin
      setlength( k, 0 );
      setlength( k, 3 + 1 ); // another bound for k: its LBound stays low( k )
      z := low( b ); // a parameter holds what its caller gives
    end;

end.
