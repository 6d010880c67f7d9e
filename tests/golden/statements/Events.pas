unit Events;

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
    TClickEvent = procedure( X : longint ) of object;
    TDoneEvent = procedure of object;

    TEvents =
      class
        private
          fOnClick : TClickEvent;
          fOnDone : TDoneEvent;
          procedure DoClick( X : longint );
          procedure DoDone;
        public
          procedure Fire;
          property OnClick : TClickEvent read fOnClick write fOnClick;
          property OnDone : TDoneEvent read fOnDone write fOnDone;
      end;

implementation

  procedure TEvents.Fire;
    begin
      DoClick( 1 );
      DoDone;
      DoDone;
    end;

  procedure TEvents.DoClick( X : longint );
    begin
      if Assigned( fOnClick )
        then fOnClick( X );
    end;

  procedure TEvents.DoDone;
    begin
      if Assigned( fOnDone )
        then fOnDone;
    end;

end.
