unit ConditionalCompilation;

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
    EColor = (
      Red, 
      //#If NAME < "c" Then
      Green
      //#End If
      //#If Undefined Then
      //Blue
      //#End If
      );

    //#Else
    //this line is not VB at all (
    //#End If
    TItem = 
      packed record
        //#if LEVEL = 3 then
        id : longint; 
        //#else
        //id As Integer
        //#end if
      end;

  function Ticks : longint;

implementation

  //#Const DEBUG_MODE = 1
  //#Const LEVEL = DEBUG_MODE * 2 + 1
  //#Const NAME = "beta"
  //#If VBA7 Then
  //Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
  //#ElseIf Win32 And Not Mac Then
  function GetTickCount : longint; stdcall; external 'kernel32';

  function Ticks : longint;
    begin
      //#If Win64 Then
      //Ticks = 64
      //#If True Then
      //nested, still inactive
      //#End If
      //
      //#ElseIf Win16 Or Mac Then
      //Ticks = 16
      //#Else
      //#If DEBUG_MODE = True Then
      //Ticks = -1
      //#ElseIf DEBUG_MODE Then   ' True is -1, so this one
      result := GetTickCount;
      //#End If
      //#End If
    end;

end.
