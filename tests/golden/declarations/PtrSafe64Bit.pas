unit PtrSafe64Bit;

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
    BlockInfo = 
      packed record
        Address : NativeInt; 
        Length : Int64; 
        Parts : array[0..3] of Int64; 
        Owners : array of NativeInt; 
      end;

  var
    handles : array of NativeInt; 
    totals : TInt64DynArray; 
    window : array[1..4] of NativeInt; 

  function Widen( p : longint ) : Int64;
  function Handles2( first : NativeInt = 0 ) : array of NativeInt;
  function Describe( const info : BlockInfo; scale : single ) : string;

  procedure CopyMemory( dest : NativeInt; src : NativeInt; size : Int64 ); stdcall; external 'kernel32' name 'RtlMoveMemory';

implementation

  function GetDC( hWnd : NativeInt ) : NativeInt; stdcall; external 'user32';
  function SysReAllocString( pBSTR : NativeInt; psz : NativeInt = 0 ) : longint; stdcall; external 'oleaut32';

  function Widen( p : longint ) : Int64;
    var
      h : NativeInt; 
    begin
      h := NativeInt( p );
      result := Int64( h ) * 2;
    end;

  function Handles2( first : NativeInt ) : array of NativeInt;
    begin
      result := handles;
    end;

  function Describe( const info : BlockInfo; scale : single ) : string;
    const
      {$WRITEABLECONST ON}
      calls : Int64 = 0;
      {$WRITEABLECONST OFF}
    var
      parts : longint; 
    begin
      calls := calls + 1;
      parts := CLng( info.Length div 4 );
      result := 'at ' + IntToStr( info.Address ) + ', ' + IntToStr( calls ) + ' calls, ' + CStr( info.Length * scale ) + ' scaled, ' + IntToStr( NativeInt( parts ) );
    end;

end.
