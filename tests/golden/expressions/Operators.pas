unit Operators;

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

  procedure Arithmetic;
  procedure Conversions;
  function Recurse( n : longint ) : longint;

implementation

  type
    Dir = (
      dNorth, 
      dSouth
      );

    TPoint = 
      packed record
        X : longint; 
        Y : longint; 
      end;

  function SetTimer( hWnd : longint; nIDEvent : longint; uElapse : longint; lpTimerFunc : pointer ) : longint; stdcall; external 'user32';
  function lstrlen( lpString : PAnsiChar ) : longint; stdcall; external 'kernel32' name 'lstrlenA';
  procedure Poke( Target : pointer; Source : pointer ); stdcall; external 'k';

  procedure TimerProc;
    begin
    end;

  function Pick( a : longint; b : longint = 7; const c : string = 'x' ) : string;
    begin
      result := '';
    end;

  function Sum( First : longint; Rest : array of const ) : longint;
    begin
      result := 0;
    end;

  procedure Arithmetic;
    var
      a : smallint; 
      b : longint; 
      c : double; 
      d : single; 
      s : string; 
      v : olevariant; 
      t : TDateTime; 
      m : currency; 
      by : byte; 
      f : boolean; 
      arr : array[0..5] of longint; 
      pt : TPoint; 
      o : olevariant; 
    begin
      a := 0;
      b := 0;
      c := 0;
      d := 0;
      t := 0;
      m := 0;
      pt := Default( TPoint );
      b := a + b * c;
      c := ( a + b ) * c;
      c := a - b / c;
      b := a div b mod 3;
      b := Round( c ) div 2 + Round( d ) mod b + b div Round( 2.5 ) + Round( m ) mod 7; // fractions are rounded first
      b := Round( c + 1 ) div Round( d * 2 ) + Round( t ) mod 7 + v div 2;
      c := Power( 2, 3 ) * 4;
      c := sqr( c );
      s := s + 'x' + IntToStr( a );
      f := ( a = b ) and ( c <> d );
      f := not f or f xor f;
      f := not ( f xor f );
      f := ( not f ) or f;
      f := ( o = nil );
      f := ( s like 'a*' );
      b := -a;
      b := +a;
      b := $000000FF + longint( $FFFFFFFF ) + 15 + 32767 + 32768;
      c := 1.5 + 1E20 + 0.0001 + 2.5E-7;
      t := EncodeDate( 2008, 12, 25 ) + ComposeDateTime( EncodeDate( 2008, 1, 1 ), EncodeTime( 22, 30, 0, 0 ) );
      f := true or false;
      s := 'it''s "quoted"';
      o := nil;
      b := Abs( a ) + Floor( c ) + Trunc( c ) + Sign( c ) + length( s ) + length( s ) * 2 + sizeof( pt ) + sizeof( b );
      b := low( arr ) + high( arr );
      s := s[2] + ( s + s )[1] + copy( 'abc', 2, 1 ) + copy( s, 2, 3 ) + copy( s, 2, MaxInt );
      s := StringOfChar( 'x', 3 ) + StrFill( 2, s );
      v := VarArrayOf( [1, 'two', 3.0] );
      v := VarArrayOf( [] );
      t := variant( Date );
      s := VBInputStr( 5, 1 );
      b := VBSeek( 1 ) + VBSeek( f ) + VBSeek( b + 1 );
      b := arr[1] + v[2] + pt.X;
      b := dNorth + Dir.dSouth;
      b := SetTimer( 0, 1, 100, @TimerProc );
      b := lstrlen( PAnsiChar( AnsiString( s ) ) ) + lstrlen( 'lit' );
      Poke( PAnsiChar( AnsiString( s ) ), pointer( b ) );
      Poke( PAnsiChar( 'x' ), @TimerProc );
      s := Pick( 1 ) + Pick( 1, 7, 'y' ) + Pick( 1, 7, 'z' ) + Pick( 2, 7, 'w' );
      b := Sum( 1, [] ) + Sum( 1, [2, 3, 4] );
      f := o is Collection;
      o := Collection.Create;
      s := self.Caption;
      s := Left( s, 1 ) + Trim( s );
    end;

  procedure Conversions;
    var
      a : smallint; 
      b : longint; 
      c : double; 
      d : single; 
      s : string; 
      v : olevariant; 
      t : TDateTime; 
      m : currency; 
      by : byte; 
      f : boolean; 
      o : olevariant; 
    begin
      a := 0;
      b := 0;
      c := 0;
      d := 0;
      m := 0;
      f := false;
      f := boolean( a ) + CBool( s ) + boolean( variant( f ) ) + boolean( variant( c ) );
      by := CByte( s ) + CByte( a ) + CByte( c );
      t := TDateTime( v ) + CDate( s ) + VarToDateTime( c );
      v := decimal( variant( s ) );
      c := CDbl( s ) + double( v ) + double( variant( b ) );
      a := CInt( s ) + CInt( b ) + CInt( c );
      b := CLng( s ) + -ord( f ) + CLng( d );
      d := CSng( s ) + single( v ) + single( variant( a ) );
      s := ( s ) + IntToStr( 1 ) + CStr( t ) + CStr( m ) + CStr( c ) + CStr( v ) + string( variant( o ) );
      v := ( v ) + variant( a );
      v := VarAsType( 5, varError );
    end;

  function Recurse( n : longint ) : longint;
    begin
      result := 0;
      if ( n > 0 )
        then
          begin
            result := Recurse( n - 1 ) + n;
          end;
      result := result + 1;
    end;

end.
