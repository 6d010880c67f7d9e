unit ExitLoops;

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

  function Search( const grid : olevariant; n : longint ) : longint;
  procedure Named( n : longint );
  procedure Stray;

implementation

  function Search( const grid : olevariant; n : longint ) : longint;
    var
      i : longint; 
      j : longint; 
      var1 : longint; 
      tmp1 : longint;
      tmp2 : longint;
    label
      ExitFor1,
      ExitDo1,
      ExitDo2;
    begin
      i := 1;
      tmp1 := n;
      while i <= tmp1 do
        begin
          j := 0;
          while ( j < n ) do
            begin
              if ( grid[i, j] = 0 )
                then
                  begin
                    goto ExitFor1; // leaves the For
                  end;
              if ( grid[i, j] < 0 )
                then
                  begin
                    break;
                  end;
              j := j + 1;
            end;
          i := i + 1;
        end;
      ExitFor1:
      repeat
        j := 1;
        tmp2 := n;
        while j <= tmp2 do
          begin
            if ( grid[0, j] = 0 )
              then
                begin
                  goto ExitDo1; // leaves the Do
                end;
            j := j + 1;
          end;
        while ( j > 0 ) do
          begin
            j := j - 1;
            if ( j = 3 )
              then
                begin
                  goto ExitDo1;
                end;
          end;
      until not ( true );
      ExitDo1:
      repeat
        j := 1;
        var1 := n;
        while j <= var1 do
          begin
            if ( j > 4 )
              then
                begin
                  goto ExitDo2;
                end;
            j := j + 2;
          end;
      until ( j > n );
      ExitDo2:
      result := i;
    end;

  procedure Named( n : longint );
    var
      ExitFor1 : longint; 
      i : longint; 
    label
      ExitFor2;
    begin
      for i := 1 to n do
        begin
          repeat
            goto ExitFor2;
          until not ( true );
        end;
      ExitFor2:
    end;

  procedure Stray;
    begin
      break;
    end;

end.
