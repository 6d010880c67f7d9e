unit LabelsOnRewrites;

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

  function Retry( n : longint; s : longint ) : longint;

implementation

  function Retry( n : longint; s : longint ) : longint;
    var
      i : longint; 
      var1 : olevariant; 
      var2 : longint; 
      var3 : longint; 
    label
      Again,
      Restart,
      10;
    begin
      result := 0;
      i := 0;
      var2 := 0;
      var3 := 0;
      Again:
      var1 := n;
      // one
      if ( var1 = 1 ) // the choice
        then
          begin
            n := NextValue( n );
            goto Again;
          end
        else
      if ( var1 = 2 ) // two
        then
          begin
            result := 2;
          end;
      Restart:
      i := 0;
      var2 := n;
      while i <= var2 do
        begin
          if ( i = 4 )
            then
              begin
                n := n - 1;
                goto Restart;
              end;
          i := i + 2;
        end;
      10:
      i := 1;
      var3 := n;
      while ( ( s >= 0 ) and ( i <= var3 ) ) or ( ( s < 0 ) and ( i >= var3 ) ) do
        begin
          i := i + s;
        end;
    end;

end.
