unit OneLineRoutines;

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
    TOneLineRoutines =
      class
        private
          mCount : longint; 
        public
          procedure Reset;
          function Twice( n : longint ) : longint;
          procedure Nothing1;
          function GetCount : longint;
          property Count : longint read GetCount;
      end;

implementation

  procedure TOneLineRoutines.Reset;
    begin
      mCount := 0;
    end;

  function TOneLineRoutines.Twice( n : longint ) : longint;
    begin
      result := 2 * n;
    end;

  procedure TOneLineRoutines.Nothing1;
    begin
    end; // nothing to do

  function TOneLineRoutines.GetCount : longint;
    begin
      result := mCount;
    end;

end.
