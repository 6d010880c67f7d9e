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

  procedure Use;

implementation

  uses
    Text;

  function EnumWindows( lpEnumFunc : pointer; lParam : longint ) : longint; stdcall; external 'user32';

  procedure Use;
    var
      n : longint; 
      s : string; 
      i : smallint; 
      tmp1 : longint;
      tmp2 : longint;
      tmp3 : longint;
      tmp4 : olevariant;
      tmp5 : olevariant;
      tmp6 : longint;
      tmp7 : longint;
    begin
      n := 0;
      i := 0;
      Bump( n );
      tmp1 := 5;
      Bump( tmp1 );
      tmp2 := n + 1;
      Bump( tmp2, 2 );
      tmp3 := 0;
      s := NextToken( 'abc', tmp3 );
      tmp4 := i;
      Store( tmp4 );
      i := tmp4;
      tmp5 := 'x';
      Store( tmp5 );
      tmp6 := 10;
      n := Measure( 3, tmp6 );
      tmp7 := 1;
      while ( NextToken( s, tmp7 ) <> '' ) do
        begin
          n := n + 1;
          if ( n > 3 )
            then
              begin
                break;
              end;
          tmp7 := 1;
        end;
      s := Clip( 'hello' );
      EnumWindows( @EnumProc, 0 );
    end;

end.
