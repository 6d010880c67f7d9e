unit Counter;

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
    // A counter that tells its owner when it reaches its limit.
    TLimitReachedEvent = procedure( Value : longint ) of object;

    TCounter =
      class
        private
          fStep : longint;
          mValue : longint; 
          mLimit : longint; 
          fOnLimitReached : TLimitReachedEvent;
          procedure DoLimitReached( Value : longint );
        public
          constructor Create;
          // Counts one step; tells the owner once the limit is passed.
          procedure Increment;
          procedure Reset;
          function GetValue : longint;
          function GetLimit : longint;
          procedure SetLimit( NewLimit : longint );
          property Step : longint read fStep write fStep; 
          property Value : longint read GetValue;
          property Limit : longint read GetLimit write SetLimit;
          property OnLimitReached : TLimitReachedEvent read fOnLimitReached write fOnLimitReached;
      end;

implementation

  constructor TCounter.Create;
    begin
      Step := 1;
      mLimit := 10;
    end;

  procedure TCounter.Increment;
    begin
      mValue := mValue + Step;
      if ( mValue >= mLimit )
        then
          begin
            DoLimitReached( mValue );
          end;
    end;

  procedure TCounter.Reset;
    begin
      mValue := 0;
    end;

  function TCounter.GetValue : longint;
    begin
      result := mValue;
    end;

  function TCounter.GetLimit : longint;
    begin
      result := mLimit;
    end;

  procedure TCounter.SetLimit( NewLimit : longint );
    begin
      if ( NewLimit < 0 )
        then
          begin
            Err.&Raise( 5 );
          end;
      mLimit := NewLimit;
    end;

  procedure TCounter.DoLimitReached( Value : longint );
    begin
      if Assigned( fOnLimitReached )
        then fOnLimitReached( Value );
    end;

end.
