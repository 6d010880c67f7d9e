unit AcceptedForms;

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
    Slots = (
      _none_ = 0, 
      First_Slot = 1
      );

  var
    // Valid VB that kestrel once refused; each converts.
    //#Const SOME_FLAG = 1
    //#Const Capture = CLng(SOME_FLAG)
    &Object : Collection; 

  //#If Capture Then
  procedure Work( sb : olevariant; x : longint );

  //#End If

implementation

  procedure Work( sb : olevariant; x : longint );
    var
      d : TDateTime; 
      n : longint; 
      var1 : olevariant; 
      y : longint; 
    begin
      d := EncodeTime( 12, 0, 0, 0 );
      d := EncodeTime( 13, 45, 0, 0 );
      d := EncodeDate( 1999, 1, 2 ) + ComposeDateTime( EncodeDate( 2003, 1, 2 ), EncodeTime( 10, 30, 0, 0 ) );
      n := DoEvents;
      var1 := x;
      if ( var1 = 1 )
        then
          begin
            y := First_Slot + _none_;
          end;
      with Collection.Create do
        begin
          Add( x );
          n := Count;
        end;
      sb.This_is_text := &Object.Count;
    end;

initialization
  &Object := Collection.Create;

end.
