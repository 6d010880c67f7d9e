unit ArrayResults;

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
    TArrayResults =
      class
        private
          mKey : TByteDynArray; 
        public
          function Names : TStringDynArray;
          function Items : array of olevariant;
          function GetKey : TByteDynArray;
          property Key : TByteDynArray read GetKey;
      end;

implementation

  function TArrayResults.Names : TStringDynArray;
    begin
    end;

  function TArrayResults.Items : array of olevariant;
    begin
    end;

  function TArrayResults.GetKey : TByteDynArray;
    begin
      result := mKey;
    end;

end.
