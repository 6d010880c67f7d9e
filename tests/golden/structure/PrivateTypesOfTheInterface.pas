unit PrivateTypesOfTheInterface;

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

  const
    // Private to the class in VB, but its fields name them: Delphi declares
    // them in the interface, before the class.
    NAME_LEN = 16; 

  type
    SlotState = (
      ssFree, 
      ssUsed
      );

    Slot = 
      packed record
        Name : string[NAME_LEN]; 
        Count : longint; 
      end;

  type
    TPrivateTypesOfTheInterface =
      class
        private
          mSlots : array of Slot; 
          mState : SlotState; 
        public
          function Count : longint;
      end;

implementation

  const
    UNUSED = 3; 

  type
    Helper = 
      packed record
        x : longint; 
      end;

  function TPrivateTypesOfTheInterface.Count : longint;
    var
      h : Helper; 
    begin
      h := Default( Helper );
      result := high( mSlots ) + h.x + UNUSED;
    end;

end.
