unit pdTimer;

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
    TTimerEvent = procedure of object;
    TTickEvent = procedure( count : longint; var Cancel : boolean ) of object;

    TpdTimer =
      class
        private
          mCount : longint; 
          fOnTimer : TTimerEvent;
          fOnTick : TTickEvent;
          procedure DoTimer;
          procedure DoTick( count : longint; var Cancel : boolean );
        public
          procedure Fire;
          property OnTimer : TTimerEvent read fOnTimer write fOnTimer;
          property OnTick : TTickEvent read fOnTick write fOnTick;
      end;

implementation

  procedure TpdTimer.Fire;
    var
      stopNow : boolean; 
    begin
      stopNow := false;
      mCount := mCount + 1;
      DoTimer;
      DoTick( mCount, stopNow );
    end;

  procedure TpdTimer.DoTimer;
    begin
      if Assigned( fOnTimer )
        then fOnTimer;
    end;

  procedure TpdTimer.DoTick( count : longint; var Cancel : boolean );
    begin
      if Assigned( fOnTick )
        then fOnTick( count, Cancel );
    end;

end.
