unit ForwardDeclarations;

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

  procedure Start;
  // Twice is defined above: no forward declaration for this use.
  procedure Later;

implementation

  var
    mLimit : longint; 

  procedure Helper( n : longint ); forward;
  procedure Twice( n : longint ); forward;
  function GetLimit : longint; forward;
  procedure SetLimit( v : longint ); forward;

  procedure Start;
    begin
      Helper( 1 );
      mLimit := GetLimit;
      SetLimit( 5 );
    end;

  procedure Helper( n : longint );
    begin
      Twice( n );
    end;

  procedure Twice( n : longint );
    begin
      if ( n < 10 )
        then
          begin
            Twice( n * 2 );
          end;
    end;

  procedure Later;
    begin
      Twice( 3 );
    end;

  function GetLimit : longint;
    begin
      result := mLimit;
    end;

  procedure SetLimit( v : longint );
    begin
      mLimit := v;
    end;

end.
