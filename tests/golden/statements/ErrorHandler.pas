unit ErrorHandler;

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

  // Reads a whole text file; returns an empty string on failure.
  function ReadAll( FileName : string ) : string;
  // Counts the words of a text.
  function CountWords( Text : string ) : longint;
  procedure Retry;

implementation

  function ReadAll( FileName : string ) : string;
    var
      f : smallint; 
      buffer : string; 
    begin
      result := '';
      f := 0;
      try
        f := FreeFile;
        VBOpen( f, FileName, omBinary, oaRead );
        buffer := Space( LOF( f ) );
        VBGet( f, 0, buffer );
        VBClose( f );
        result := buffer;
      except
        ErrCapture;
        // report and give up
        Debug.Print( ['ReadAll: ', Err.Description] );
        if ( f <> 0 )
          then
            begin
              VBClose( f );
            end;
        result := '';
        Err.Clear;
      end;
    end;

  function CountWords( Text : string ) : longint;
    var
      i : longint; 
      inWord : boolean; 
      ch : string; 
      var1 : olevariant; 
    begin
      result := 0;
      inWord := false;
      for i := 1 to length( Text ) do
        begin
          ch := Text[i];
          var1 := ch;
          if ( var1 = ' ' ) or ( var1 = vbTab ) or ( var1 = vbCr ) or ( var1 = vbLf )
            then
              begin
                inWord := false;
              end
            else
              begin
                if not inWord
                  then
                    begin
                      result := result + 1;
                      inWord := true;
                    end;
              end;
        end;
    end;

  procedure Retry;
    var
      attempts : smallint; 
    label
      Again;
    begin
      attempts := 0;
      Again:
      attempts := attempts + 1;
      if ( attempts < 3 )
        then
          begin
            goto Again;
          end;
    end;

end.
