unit OptionCompareText;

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

  // Texts compare without regard to case here, as VB does under this option.
  function Kind( s : string; v : olevariant; n : longint ) : longint;

implementation

  function Kind( s : string; v : olevariant; n : longint ) : longint;
    var
      var1 : olevariant; 
    begin
      result := 0;
      var1 := s;
      if ( AnsiCompareText( var1, 'blur' ) = 0 ) or ( AnsiCompareText( var1, 'Sharpen' ) = 0 )
        then
          begin
            result := 1;
          end
        else
      if ( AnsiCompareText( var1, 'a' ) >= 0 ) and ( AnsiCompareText( var1, 'm' ) <= 0 )
        then
          begin
            result := 2;
          end
        else
      if ( AnsiCompareText( var1, 'x' ) > 0 )
        then
          begin
            result := 3;
          end;
      if ( AnsiCompareText( s, v ) <> 0 )
        then
          begin
            result := 4;
          end;
      if ( AnsiCompareText( s + 'x', 'AX' ) = 0 ) or ( AnsiCompareText( s, 'b' ) <= 0 )
        then
          begin
            result := 5;
          end;
      if ( length( s ) = 3 ) or ( n > 2 ) or ( v = n )
        then
          begin
            result := 6; // numbers compare as before
          end;
    end;

end.
