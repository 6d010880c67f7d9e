unit BoundsWithDimension;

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

  procedure Bounds( const grid : TIntegerDynArray; d : longint );

implementation

  procedure Bounds( const grid : TIntegerDynArray; d : longint );
    var
      cube : array[1..2, 0..3, 5..9] of byte; 
      n : longint; 
    begin
      n := high( grid ) - low( grid );
      n := high( grid[low( grid )] ) - low( grid[low( grid )] ) + 1;
      n := high( cube[low( cube )][low( cube[low( cube )] )] );
      n := LBound( cube, d );
    end;

end.
