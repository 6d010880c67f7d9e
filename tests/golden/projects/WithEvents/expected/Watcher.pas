unit Watcher;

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
    SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime, pdTimer;

  type
    TWatcher =
      class
        private
          mTimer : TpdTimer; 
          mSocket : Winsock;  // not a class of the project
          mTicks : longint; 
          procedure mTimer_Timer;
          procedure mTimer_Tick( count : longint; var Cancel : boolean );
          //EVENT mSocket.OnDataArrival
          procedure mSocket_DataArrival( bytes : longint );
        public
          constructor Create;
          procedure Watch( t : TpdTimer );
          procedure StopWatching;
      end;

implementation

  constructor TWatcher.Create;
    begin
      mTimer := TpdTimer.Create;
      mTimer.OnTimer := mTimer_Timer;
      mTimer.OnTick := mTimer_Tick;
    end;

  procedure TWatcher.Watch( t : TpdTimer );
    begin
      mTimer := t;
      if mTimer <> nil then
        begin
          mTimer.OnTimer := mTimer_Timer;
          mTimer.OnTick := mTimer_Tick;
        end;
    end;

  procedure TWatcher.StopWatching;
    begin
      if mTimer <> nil then
        begin
          mTimer.OnTimer := nil;
          mTimer.OnTick := nil;
        end;
      mTimer := nil;
    end;

  procedure TWatcher.mTimer_Timer;
    begin
      mTicks := mTicks + 1;
    end;

  procedure TWatcher.mTimer_Tick( count : longint; var Cancel : boolean );
    begin
      Cancel := ( count > 10 );
    end;

  procedure TWatcher.mSocket_DataArrival( bytes : longint );
    begin
    end;

end.
