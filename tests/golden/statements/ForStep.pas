unit ForStep;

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

  function Walk( first : longint; last : longint; s : longint ) : longint;

implementation

  function Walk( first : longint; last : longint; s : longint ) : longint;
    var
      i : longint; 
      x : double; 
      var1 : longint; 
      lim : double; 
      var2 : double; 
    begin
      result := 0;
      i := first;
      var1 := last;
      while ( ( s >= 0 ) and ( i <= var1 ) ) or ( ( s < 0 ) and ( i >= var1 ) ) do // either way
        begin
          result := result + i;
          i := i + s;
        end;
      i := 10;
      while ( ( -s >= 0 ) and ( i <= 1 ) ) or ( ( -s < 0 ) and ( i >= 1 ) ) do
        begin
          i := i + -s;
        end;
      i := 0;
      while i <= 10 do
        begin
          i := i + 2;
        end;
      i := 10;
      while i >= 0 do
        begin
          i := i + -2;
        end;
      x := 1;
      while x >= 0 do
        begin
          x := x + -0.5;
        end;
      i := 1;
      while ( ( s * 2 >= 0 ) and ( i <= 10 ) ) or ( ( s * 2 < 0 ) and ( i >= 10 ) ) do
        begin
          if ( i > 5 )
            then
              begin
                break;
              end;
          i := i + s * 2;
        end;
      lim := last / 2;
      x := 0;
      var2 := lim;
      while x <= var2 do // the limit keeps its fraction
        begin
          x := x + 0.5;
        end;
    end;

end.
