unit StdProperties;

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

  // Current level
  function GetLevel : smallint;
  procedure SetLevel( Value : smallint );

implementation

  var
    mLevel : smallint; 

  function GetLevel : smallint;
    begin
      result := mLevel;
    end;

  procedure SetLevel( Value : smallint );
    begin
      mLevel := Value;
    end;

  function GetHidden : longint;
    begin
      result := 0;
    end;

end.
