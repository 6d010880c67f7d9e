unit StartValues;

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

  type
    TItem = 
      packed record
        Index : longint; 
        Amount : double; 
      end;

  // VB starts a function's result and its locals at 0 or False; Delphi leaves
  // them undefined until set. Only what some path may read unset is set first.
  function SetFirst( n : longint ) : longint;
  function SetAfterPlainWork( n : longint ) : double;
  function Found( const items : TIntegerDynArray; x : longint ) : boolean;
  function Accumulate( n : longint ) : currency;
  function Never : TDateTime;
  function Text : string;
  function Anything : olevariant;
  procedure Locals( n : longint );
  function InWith( var p : olevariant ) : longint;
  function AfterJump( n : longint ) : longint;
  // A record, an object and a result of text also start empty in VB: a
  // record's fields hold garbage in Delphi, an object reference too, and a
  // result of text what the caller's variable held.
  function Item( i : longint ) : TItem;
  function Named( n : longint ) : string;
  function Whole( n : longint ) : string;

implementation

  function SetFirst( n : longint ) : longint;
    begin
      result := n * 2;
    end;

  function SetAfterPlainWork( n : longint ) : double;
    var
      i : longint; 
      t : double; 
    begin
      t := 0;
      for i := 1 to n do
        begin
          t := t + i;
        end;
      result := t;
    end;

  function Found( const items : TIntegerDynArray; x : longint ) : boolean;
    var
      i : longint; 
    begin
      result := false;
      for i := low( items ) to high( items ) do
        begin
          if ( items[i] = x )
            then
              begin
                result := true;
                exit;
              end;
        end;
    end;

  function Accumulate( n : longint ) : currency;
    begin
      result := 0;
      result := result + n;
    end;

  function Never : TDateTime;
    begin
      result := 0;
    end;

  function Text : string;
    begin
      result := '';
    end;

  function Anything : olevariant;
    begin
      result := Unassigned;
    end;

  procedure Locals( n : longint );
    var
      seen : boolean; 
      count : smallint; 
      last : longint; 
      tries : byte; 
      name : string; 
    begin
      seen := false;
      last := 0;
      tries := 0;
      if ( n > 0 )
        then
          begin
            last := n;
          end;
      Debug.Print( [last] );
      repeat
        tries := tries + 1;
      until ( tries > 3 );
      repeat
        count := 0;
        count := count + 1;
      until not ( ( count < n ) );
      if seen
        then
          begin
            exit;
          end;
      name := name + 'x';
    end;

  function InWith( var p : olevariant ) : longint;
    begin
      with p do // a With body always runs
        begin
          result := Count;
        end;
    end;

  function AfterJump( n : longint ) : longint;
    var
      k : longint; 
    label
      Done;
    begin
      result := 0;
      k := 0;
      if ( n < 0 )
        then
          begin
            goto Done; // paths are not followed through jumps
          end;
      k := n;
      result := k;
      Done:
    end;

  function Item( i : longint ) : TItem;
    var
      it : TItem; 
      c : Collection; 
      s : string; 
    begin
      it := Default( TItem );
      c := nil;
      it.Index := i;
      if ( c = nil )
        then
          begin
            c := Collection.Create;
          end;
      result := it;
    end;

  function Named( n : longint ) : string;
    begin
      result := '';
      if ( n = 1 )
        then
          begin
            result := 'one';
          end;
    end;

  function Whole( n : longint ) : string;
    begin
      result := 'n' + IntToStr( n );
    end;

end.
