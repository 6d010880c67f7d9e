unit RuntimeCalls;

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

  // The Mid statement replaces in place and keeps the length.
  function MidStatement : string;
  // Conversions read text as VB does: hexadecimal, blanks around.
  function HexText : longint;
  // Chr is the ANSI character: 150 is the en dash.
  function AnsiCode : longint;
  // A String * 6 is always six characters long.
  function FixedText : string;
  function Padded : string;
  // Names with "$" or VBA's qualifier, named and left-out arguments.
  function LibraryNames : string;
  function CollectionItems : string;
  // Files by number: VB's print zones, Write's quotes, Input's fields.
  function FileRoundTrip( Path : string ) : string;
  // And and Or evaluate both operands.
  function BothOperands : longint;
  //' Literals keep their type and value: a Double in a Variant, a date before
  // 1899 with its time of day.
  function Literals : string;
  //' A Static Variant keeps its value between calls, from Empty.
  function Counted : olevariant;
  procedure PrintItems;
  function AnsiApi : string;
  // A For loop reads its limit once and leaves its counter one step past the
  // last value, whatever variable it is; the body may set it.
  function Counters : string;
  // Error handling: a handler at the end, one that resumes at a clean-up block,
  // On Error Resume Next, and an error raised for a caller's handler.
  function SafeDivide( a : longint; b : longint ) : string;
  function WithCleanup( path : string ) : string;
  function Tries : longint;
  function Caller : string;
  // "&" and CStr write numbers as VB does, and "&" takes a Null as nothing.
  function NumberText : string;
  // CInt, CLng and CByte of a fraction round halves to even, and raise error 6
  // where the value does not fit.
  function Conversions : string;

implementation

  var
    // Calls whose Delphi forms mean something else than VB's, so the unit hands
    // them to the run-time unit. tests/runtime/run_converted.sh converts this
    // module, compiles it with VBRuntime and compares what it prints with what
    // VB prints (converted_expected.txt).
    mCode : string; 
    mCalls : longint; 
    mStep : longint; 

  var
    Counted_calls : olevariant; // Static in Counted

  // The C library stands in for the Windows API: an ANSI entry point reads the
  // whole text, takes a number as its text, and fills a buffer made room in.
  function strlen( s : PAnsiChar ) : longint; stdcall; external 'c';
  function strcpy( dest : PAnsiChar; src : PAnsiChar ) : longint; stdcall; external 'c';

  function Touch( Value : boolean ) : boolean; forward;

  function MidStatement : string;
    var
      s : string; 
    begin
      s := 'abcdef';
      MidAssign( s, 2, 1, 'xyz' );
      MidAssign( s, 5, '123456' );
      result := s;
    end;

  function HexText : longint;
    begin
      result := CLng( '&H1F' ) + CInt( ' 12 ' );
    end;

  function AnsiCode : longint;
    begin
      result := AscW( Chr( 150 ) ) + Asc( Chr( 65 ) );
    end;

  function FixedText : string;
    begin
      mCode := FixedStr( 'ab', 6 );
      result := '[' + mCode + ']' + IntToStr( length( mCode ) );
      mCode := FixedStr( 'abcdefgh', 6 );
      result := result + mCode;
    end;

  function Padded : string;
    var
      s : string; 
      t : string; 
    begin
      s := '12345';
      t := '12345';
      LSetStr( s, 'ab' );
      RSetStr( t, 'ab' );
      result := '[' + s + '][' + t + ']';
    end;

  function LibraryNames : string;
    var
      s : string; 
    begin
      s := Left( 'abc', 2 ) + Trim( '  x ' ) + UCase( Right( 'xyz', 1 ) ) + Str( 5 );
      s := s + ',' + Replace( 'aAaA', 'a', 'x', 1, -1, vbTextCompare );
      s := s + ',' + Replace( 'aaaa', 'a', 'b', 1, 2 );
      result := s + ',' + IntToStr( InStr( 1, 'xABC', 'b', vbTextCompare ) ) + ',' + BoolToStr( IsNumeric( '1e3' ), True );
    end;

  function CollectionItems : string;
    var
      c : Collection; 
      d : Dictionary; 
      s : string; 
    begin
      c := Collection.Create;
      c.Add( 'one', 'k1' );
      c.Add( 'two', 'K2' );
      s := c['K1'];
      s := s + ConcatText( c.Item['k2'] );
      d := Dictionary.Create;
      d.Add( 'a', c.Count );
      result := s + ConcatText( d['a'] );
    end;

  function FileRoundTrip( Path : string ) : string;
    var
      f : smallint; 
      a : string; 
      n : longint; 
      s : string; 
    begin
      n := 0;
      f := FreeFile;
      VBOpen( f, Path, omOutput );
      VBPrint( f, ['x', 1, 'y'], ';,' );
      VBWrite( f, ['a,b', 42] );
      VBClose( f );
      VBOpen( f, Path, omInput );
      VBLineInput( f, s );
      VBInput( f, a ); VBInput( f, n );
      if not VBEOF( f )
        then
          begin
            s := 'more';
          end;
      VBClose( f );
      result := s + '|' + a + '|' + IntToStr( n ) + '|' + IntToStr( FileLen( Path ) );
    end;

  function BothOperands : longint;
    begin
      mCalls := 0;
      if Touch( false ) and Touch( true )
        then
          begin
            mCalls := mCalls + 10;
          end;
      if Touch( true ) or Touch( false )
        then
          begin
            mCalls := mCalls + 100;
          end;
      result := mCalls;
    end;

  function Touch( Value : boolean ) : boolean;
    begin
      mCalls := mCalls + 1;
      result := Value;
    end;

  function Literals : string;
    var
      v : olevariant; 
      d : TDateTime; 
    begin
      v := 2.0;
      d := ComposeDateTime( EncodeDate( 1800, 1, 1 ), EncodeTime( 6, 0, 0, 0 ) );
      result := IntToStr( VarType( v ) ) + ',' + Format( d, 'yyyy-mm-dd hh:nn:ss' );
    end;

  function Counted : olevariant;
    begin
      if IsEmpty( Counted_calls )
        then
          begin
            Counted_calls := 0;
          end;
      Counted_calls := Counted_calls + 1;
      result := Counted_calls;
    end;

  procedure PrintItems;
    begin
      Debug.Print( ['a', 1, 'b'], ';,' );
      Debug.Print( ['c'], ';' );
      Debug.Print( ['d'] );
      Debug.Print( ['', 'e'], ',' );
    end;

  function AnsiApi : string;
    var
      buf : string; 
      fixed : string; 
      tmp1 : AnsiString;
      tmp2 : AnsiString;
    begin
      fixed := FixedStrInit( 5 );
      buf := Space( 8 );
      tmp1 := AnsiString( buf );
      strcpy( PAnsiChar( tmp1 ), 'abc' );
      buf := string( tmp1 );
      tmp2 := AnsiString( fixed );
      strcpy( PAnsiChar( tmp2 ), 'xy' );
      fixed := string( tmp2 );
      result := IntToStr( strlen( 'kernel32' ) ) + ' ' + IntToStr( strlen( PAnsiChar( AnsiString( IntToStr( 12345 ) ) ) ) ) + ' ' + IntToStr( length( buf ) ) + ' ' + Left( buf, InStr( buf, Chr( 0 ) ) - 1 ) + ' ' + Left( fixed, 2 ) + IntToStr( AscW( fixed[3] ) );
    end;

  function Counters : string;
    var
      i : longint; 
      k : smallint; 
      x : double; 
      n : longint; 
      tmp1 : longint;
    begin
      n := 3;
      i := 1;
      tmp1 := n;
      while i <= tmp1 do
        begin
          n := 10;
          i := i + 1;
        end;
      result := IntToStr( i ) + ',';
      k := 10;
      while k >= 1 do
        begin
          if ( k = 4 )
            then
              begin
                break;
              end;
          k := k - 1;
        end;
      result := result + IntToStr( k ) + ',';
      k := 1;
      while k <= 10 do
        begin
          if ( k = 2 )
            then
              begin
                k := 8;
              end;
          k := k + 1;
        end;
      result := result + IntToStr( k ) + ',';
      x := 0.5;
      while x <= 2 do
        begin
          x := x + 1;
        end;
      result := result + CStr( x ) + ',';
      mStep := 1;
      while mStep <= 2 do
        begin
          mStep := mStep + 1;
        end;
      result := result + IntToStr( mStep );
    end;

  function SafeDivide( a : longint; b : longint ) : string;
    begin
      result := '';
      try
        result := IntToStr( a div b );
      except
        ErrCapture;
        result := 'error ' + IntToStr( Err.Number );
        Err.Clear;
      end;
    end;

  function WithCleanup( path : string ) : string;
    var
      f : smallint; 
      opened : boolean; 
    begin
      result := '';
      f := 0;
      opened := false;
      try
        f := FreeFile;
        VBOpen( f, path, omInput );
        opened := true;
        result := 'opened';
      except
        ErrCapture;
        result := 'failed ' + IntToStr( Err.Number );
        Err.Clear;
      end;
      if opened
        then
          begin
            VBClose( f );
          end;
      result := result + ' closed';
    end;

  function Tries : longint;
    var
      x : longint; 
      zero : longint; 
    begin
      result := 0;
      x := 0;
      zero := 0;
      Err.Clear; // On Error Resume Next
      try
        x := 1 div zero;
      except
        ErrCapture;
      end;
      if ( Err.Number <> 0 )
        then
          begin
            result := Err.Number;
          end;
      Err.Clear;
      try
        x := CLng( 'abc' );
      except
        ErrCapture;
      end;
      result := result * 100 + Err.Number;
      Err.Clear; // On Error GoTo 0
    end;

  procedure Raises;
    begin
      Err.&Raise( 1001, 'Errs', 'custom' );
    end;

  function Caller : string;
    begin
      result := '';
      try
        Raises;
        result := 'no error';
      except
        ErrCapture;
        result := IntToStr( Err.Number ) + ' ' + Err.Source + ' ' + Err.Description;
        Err.Clear;
      end;
    end;

  function NumberText : string;
    var
      d : double; 
      f : single; 
      v : olevariant; 
      n : olevariant; 
    begin
      d := 1.5E-5;
      f := 3.14159;
      v := 1E16;
      n := Null;
      result := CStr( d ) + '|' + SingleText( f ) + '|' + ConcatText( v ) + '|' + CStr( 0.1 ) + '|' + ConcatText( n ) + '|' + CStr( 2.5E-7 );
    end;

  function Conversions : string;
    var
      d : double; 
    begin
      d := 2.5;
      result := IntToStr( CInt( d ) ) + ',' + IntToStr( CInt( d + 1 ) ) + ',' + IntToStr( CLng( -d ) ) + ',' + IntToStr( CByte( d * 100 ) );
      d := 40000;
      try
        result := result + ',' + IntToStr( CInt( d ) );
      except
        ErrCapture;
        result := result + ',error ' + IntToStr( Err.Number );
        Err.Clear;
      end;
    end;

initialization
  mCode := FixedStrInit( 6 );

end.
