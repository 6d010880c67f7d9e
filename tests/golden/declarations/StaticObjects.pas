unit StaticObjects;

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
    TStaticObjects =
      class
        private
          // Delphi has no typed constant of a Variant: a Static Variant or Object is a
          // field of the class, named after its routine; other Statics stay typed
          // constants.
          mName : string; 
          Next_last : olevariant; // Static in Next
          Next_owner : olevariant; // Static in Next
          Class_Initialize_started : olevariant; // Static in Class_Initialize
        public
          constructor Create;
          function Next : longint;
      end;

implementation

  constructor TStaticObjects.Create;
    begin
      Class_Initialize_started := Now;
    end;

  function TStaticObjects.Next : longint;
    const
      {$WRITEABLECONST ON}
      count : longint = 0;
      {$WRITEABLECONST OFF}
    begin
      if IsEmpty( Next_last )
        then
          begin
            Next_last := 0;
          end;
      Next_last := Next_last + 1;
      count := count + 1;
      result := Next_last;
    end;

end.
