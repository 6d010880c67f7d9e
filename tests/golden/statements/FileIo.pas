unit FileIo;

{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}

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
      n := 0;
      f := FreeFile;
      Assign( file1, Path ); 
      Reset( file1 );
      Assign( f, Path ); 
      Rewrite( f );
      Assign( file2, Path ); 
      Append( file2 );
      Assign( file3, Path ); 
      Reset( file3 );
      Assign( file4, Path ); 
      Reset( file4 );
      Assign( file5, Path ); 
      Reset( file5 );
      ReadLn( file1, s );
      Read( file1, s, n );
      WriteLn( file2, 'a', 'b' );
      Write( file2, 'a' );
      Write( file2, 'a', #9 );
      WriteLn( file2 );
      WriteLn( file2, StringOfChar( #32, 3 ), s, #9, n, #9 );
      WriteLn( file2, s, n );
      WriteLn( file2 );
      Read( file3, r );
      Seek( file3, 5 );
      Read( file3, r );
      Seek( file3, n + 1 );
      Write( file3, r );
      seek( file3, 10 );
      //LOCK
      //UNLOCK
      //WIDTH
      CloseFile( file1 );
      CloseFile( file2 );
      CloseFile( f );
      if n
        then
          begin
            CloseAllFiles{UNIMPLEMENTED};
          end;
      n := 1;
      CloseAllFiles{UNIMPLEMENTED};
    end;

end.
