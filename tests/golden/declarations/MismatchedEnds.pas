unit MismatchedEnds;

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
    TMismatchedEnds =
      class
        private
          mCount : longint; 
          function Twice( n : longint ) : longint;
        public
          // Work in progress often closes a routine with another kind's line.
          function Count : longint;
          procedure Reset;
          function GetSize : longint;
          procedure SetSize( v : longint );
          property Size : longint read GetSize write SetSize;
      end;

implementation

  function TMismatchedEnds.Count : longint;
    begin
      result := mCount;
    end;

  procedure TMismatchedEnds.Reset;
    begin
      mCount := 0;
    end; // closes the Sub

  function TMismatchedEnds.Twice( n : longint ) : longint;
    begin
      result := 2 * n;
    end;

  function TMismatchedEnds.GetSize : longint;
    begin
      result := mCount * 2;
    end;

  procedure TMismatchedEnds.SetSize( v : longint );
    begin
      mCount := v div 2;
    end;

end.
