unit InitPropertiesAlone;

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
    TInitPropertiesAlone =
      class
        private
          // Without Class_Initialize the constructor only raises InitProperties.
          mName : string; 
          procedure Class_InitProperties;
        public
          constructor Create;
      end;

implementation

  constructor TInitPropertiesAlone.Create;
    begin
      Class_InitProperties;
    end;

  procedure TInitPropertiesAlone.Class_InitProperties;
    begin
      mName := 'none';
    end;

end.
