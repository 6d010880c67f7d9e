unit FileIo;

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

  procedure Files( Path : string );

implementation

  type
    Rec = 
      packed record
        Id : longint; 
      end;

  procedure Files( Path : string );
    var
      f : smallint; 
      s : string; 
      r : Rec; 
      n : longint; 
    begin
      r := Default( Rec );
      n := 0;
      f := FreeFile;
      VBOpen( 1, Path, omInput );
      VBOpen( f, Path, omOutput );
      VBOpen( 2, Path, omAppend, oaWrite, olLockReadWrite );
      VBOpen( 3, Path, omBinary, oaReadWrite, olLockRead, 128 );
      VBOpen( 4, Path, omRandom, oaReadWrite, olShared, sizeof( r ) );
      VBOpen( 5, Path, omRandom );
      VBLineInput( 1, s );
      VBInput( 1, s ); VBInput( 1, n );
      VBPrint( 2, ['a', 'b'] );
      VBPrint( 2, ['a'], ';' );
      VBPrint( 2, ['a'], ',' );
      VBPrint( 2 );
      VBPrint( 2, [Spc( 3 ), s, Tab( 10 ), n, Tab] );
      VBWrite( 2, [s, n] );
      VBWrite( 2 );
      VBGetBuffer( 3, 0, r, sizeof( r ) );
      VBGetBuffer( 3, 5, r, sizeof( r ) );
      VBPutBuffer( 3, n + 1, r, sizeof( r ) );
      VBSeek( 3, 10 );
      //LOCK
      //UNLOCK
      //WIDTH
      VBClose( 1 );
      VBClose( 2 );
      VBClose( f );
      if n
        then
          begin
            VBClose;
          end;
      n := 1;
      VBClose;
    end;

end.
