unit CountedLoops;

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

  // Read after the loop: VB leaves the counter one past the limit.
  function IndexOf( const items : TStringDynArray; name : string ) : longint;
  // Set again before it is read, or read only inside: "for" loops.
  function Sums( n : longint ) : longint;
  // Set inside the body; a constant limit needs no copy.
  function Skipping : longint;
  // Counters Delphi's "for" cannot take: a module variable, a parameter, a
  // fraction.
  procedure Others( count : longint );

implementation

  const
    LAST : longint = 9; 

  var
    // For loops that Delphi's "for" cannot stand for become counting while loops;
    // the others stay "for" loops.
    mIndex : longint; 

  function IndexOf( const items : TStringDynArray; name : string ) : longint;
    var
      i : longint; 
      tmp1 : longint;
    begin
      i := low( items );
      tmp1 := high( items );
      while i <= tmp1 do
        begin
          if ( items[i] = name )
            then
              begin
                break;
              end;
          i := i + 1;
        end;
      if ( i > high( items ) )
        then
          begin
            i := -1;
          end;
      result := i;
    end;

  function Sums( n : longint ) : longint;
    var
      i : longint; 
      j : longint; 
      t : longint; 
    begin
      t := 0;
      for i := 1 to n do
        begin
          for j := i to LAST do
            begin
              t := t + j;
            end;
        end;
      for i := n downto 1 do
        begin
          t := t - i;
        end;
      i := 0;
      j := 0;
      result := t + i + j;
    end;

  function Skipping : longint;
    var
      k : smallint; 
    begin
      result := 0;
      k := 1;
      while k <= LAST do
        begin
          if ( k = 3 )
            then
              begin
                k := 7;
              end;
          result := result + k;
          k := k + 1;
        end;
    end;

  procedure Others( count : longint );
    var
      x : double; 
    begin
      mIndex := 1;
      while mIndex <= 3 do // counts the module's variable
        begin
          mIndex := mIndex + 1;
        end;
      count := count;
      while count >= 1 do
        begin
          Debug.Print( [count] );
          count := count - 1;
        end;
      x := 0.5;
      while x <= 2 do
        begin
          Debug.Print( [x] );
          x := x + 1;
        end;
    end;

end.
