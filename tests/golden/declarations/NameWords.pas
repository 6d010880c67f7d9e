unit NameWords;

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
    TNameWords =
      class
        private
          Größe : longint; 
          Señor : string; 
        public
          procedure Open( path : string );
          function Next : longint;
          // A local or parameter called Result, and VBA's Replace beside the class's own.
          function Replace( result_ : string ) : string;
          function Look( key : string ) : longint;
          // A local Result read before it is set starts at 0 under its new name.
          function Sum( n : longint ) : longint;
          function GetObject : olevariant;
          property &Object : olevariant read GetObject;
      end;

implementation

  type
    EKind = (
      Module = 1, 
      &Object = 2
      );
    EKey = (
      VK_A = $00000041, 
      VK_B = $00000042, 
      VK_C = $00000043
      );

    TDisp = 
      packed record
        args : array of olevariant; 
      end;

  function CreateVector( vt : smallint; low : longint; count : longint ) : TByteDynArray; stdcall; external 'oleaut32' name 'SafeArrayCreateVector';

  procedure TNameWords.Open( path : string );
    var
      &property : olevariant; 
    begin
      &property := rs.Fields.Item( 1 );
      rs.Open( path );
      rs['Name'].Value := x.&Type + self.Line + Größe;
      Señor := sb.Sheet_1;
      Application.ProcessMessages;
      //Printer.Print( ['Total:', Größe] )
      //Picture1.Print
    end;

  function TNameWords.Next : longint;
    begin
      result := 1;
      if ( result > 0 )
        then
          begin
            &Object := nil;
          end;
    end;

  function TNameWords.Replace( result_ : string ) : string;
    var
      Result2 : longint; 
    begin
      result := VBRuntime.Replace( result_, 'a', 'b' );
    end;

  function TNameWords.Look( key : string ) : longint;
    var
      result_ : longint; 
    begin
      result := 0;
      result_ := length( key );
      if ( result_ > 2 )
        then
          begin
            result := result_;
          end;
    end;

  function TNameWords.Sum( n : longint ) : longint;
    var
      result_ : longint; 
      i : longint; 
    begin
      result_ := 0;
      for i := 1 to n do
        begin
          result_ := result_ + i;
        end;
      result := result_;
    end;

  function TNameWords.GetObject : olevariant;
    begin
      result := self;
    end;

end.
