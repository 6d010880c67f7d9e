unit InitProperties;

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
    TInitProperties =
      class
        private
          // VB raises InitProperties for a new object, after Initialize.
          mWidth : longint; 
          mItems : Collection; 
          procedure Class_InitProperties;
        public
          constructor Create;
          function GetWidth : longint;
          property Width : longint read GetWidth;
      end;

implementation

  constructor TInitProperties.Create;
    begin
      mItems := Collection.Create;
      mWidth := 1;
      Class_InitProperties;
    end;

  procedure TInitProperties.Class_InitProperties;
    begin
      mWidth := mWidth + 10;
    end;

  function TInitProperties.GetWidth : longint;
    begin
      result := mWidth;
    end;

end.
