unit PtrSafe64Bit;

// DISCLAIMER!
// ==================================================================
// This source code has been automatically generated.
// It still requires extensive manual fixing, debugging and testing.
// IT IS NOT GUARANTEED TO COMPILE
// AND MUCH LESS TO BEHAVE EXACTLY LIKE THE ORIGINAL SOURCE CODE.
// Use it at your sole risk and discretion.
//

interface

  var
    handles : array of NativeInt; 

  function Widen( p : longint ) : Int64;

  procedure CopyMemory( dest : NativeInt; src : NativeInt; size : Int64 ); stdcall; external 'kernel32' name 'RtlMoveMemory';

implementation

  function GetDC( hWnd : NativeInt ) : NativeInt; stdcall; external 'user32';

  function Widen( p : longint ) : Int64;
    var
      h : NativeInt; 
    begin
      h := NativeInt( p );
      result := Int64( h ) * 2;
    end;

end.
