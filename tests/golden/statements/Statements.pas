unit Statements;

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

  procedure Simple( n : longint );
  function Jumps( k : smallint ) : smallint;
  procedure Compound( a : longint; b : longint );

implementation

  procedure Sleep( ms : longint ); stdcall; external 'kernel32';

  procedure Simple( n : longint );
    var
      s : string; 
      i : longint; 
      o : olevariant; 
      arr : TIntegerDynArray; 
      mDirty : boolean; 
      grid : array of array of olevariant; 
    begin
      mDirty := false;
      i := 1; // let
      o := nil;
      LSetStr( s, 'a' );
      RSetStr( s, 'b' );
      MidAssign( s, 2, 1, 'x' );
      MidAssign( s, 2, 'yz' );
      Sleep( 10 );
      Sleep( 10 );
      Simple( ( 1 ) );
      Simple( n, Unassigned, 3 );
      Application.ProcessMessages;
      Beep;
      DebugBreak;
      RunError( 5 );
      SetDate( EncodeDate( 2003, 1, 2 ) );
      RenameFile( 'a.txt', 'b.txt' );
      setlength( arr, 0 );
      setlength( arr, 10 + 1 );
      setlength( arr, 20 + 1 );
      setlength( grid, 10 + 1, 3 + 1 ); // grows
      setlength( arr, 0 );
      setlength( grid, 0 );
      Debug.Print( ['value', i, Spc( 2 ), Tab( 5 ), s], ';;;;,' );
      Debug.Print;
      assert( ( i > 0 ) );
      x := 1;
      y := 2;
      exit;
    end;

  function Jumps( k : smallint ) : smallint;
    label
      10,
      20,
      Retry,
      Handler,
      &Finally;
    begin
      result := 0;
      //ON ERROR
      //ON ERROR
      //ON ERROR
      //ON GOSUB/GOTO
      //ON GOSUB/GOTO
      //GOSUB
      goto 20;
      10:
      result := 1;
      20:
      Retry:
      result := 2;
      //RETURN
      Handler:
      //RESUME
      //RESUME
      //RESUME
      //RESUME
      //RESUME
      exit;
      &Finally:
    end;

  procedure Compound( a : longint; b : longint );
    var
      i : longint; 
      j : longint; 
      item : olevariant; 
      col : Collection; 
      var1 : olevariant; 
      var2 : olevariant; 
      var3 : longint; 
    begin
      col := nil;
      if ( a > b )
        then
          begin
            b := a;
          end
        else
          begin
            a := b;
          end;
      if a
        then
          begin
            b := 1;
            a := 2;
          end;
      if ( a = 1 ) // first
        then
          begin
            b := 1;
          end
        else
      if ( a = 2 ) // second
        then
          begin
            b := 2;
          end
        else
      if ( a = 3 )
        then
        else // otherwise
          begin
            b := 3;
          end; // done
      if a
        then;
      if a
        then
          begin
            b := 4;
          end; // closing
      // the choice
      var1 := a;
      // first clause
      if ( var1 = 1 ) // on a
        then
          begin
            b := 1;
          end
        else
      if ( var1 >= 2 ) and ( var1 <= 4 ) or ( var1 = 9 ) // some
        then
          begin
            b := 2;
          end
        else
      if ( var1 >= 10 ) or ( var1 < -5 )
        then
          begin
            b := 3;
            // the rest
          end
        else
          begin
            b := 4;
          end;
      var2 := b;
      if true
        then
          begin
            a := 0;
          end;
      // loops follow
      while ( a < 10 ) do
        begin
          a := a + 1;
        end;
      while not ( ( a = 0 ) ) do
        begin
          a := a - 1;
        end; // down
      repeat
        a := a + 1;
      until not ( ( a < 5 ) );
      repeat
        a := a + 1;
      until ( a > 9 );
      repeat
        break;
      until not ( true );
      while ( a > 0 ) do
        begin
          a := a - 1;
        end;
      for i := 1 to 10 do
        begin
          for j := 10 downto 1 do
            begin
              if ( j = i )
                then
                  begin
                    break;
                  end;
            end;
        end;
      i := 0;
      var3 := b;
      while i <= var3 do // evens
        begin
          a := a + i;
          i := i + 2;
        end; // end evens
      i := 10;
      while i >= 0 do
        begin
          i := i + -2;
        end;
      i := 0;
      while i <= 10 do
        begin
          i := i + 3;
        end;
      //FOREACH
      for item in col do
        begin
          a := a + 1;
        end;
      with col do
        begin
          Add( 1 );
          DEFAULTPROPERTY['Key'] := 2;
        end;
      with col do;
    end;

end.
