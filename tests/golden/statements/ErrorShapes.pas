unit ErrorShapes;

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

  // The shapes of error handling that become try ... except, and those that
  // keep their markers.
  // A handler at the end, reached only through the error.
  function Ratio( a : double; b : double ) : double;
  // The handler resumes at a clean-up block, which then runs on both paths.
  procedure Save( path : string; text : string );
  // On Error GoTo 0 ends the protected part; the handler still ends the routine.
  function Parse( s : string ) : longint;
  // Each statement records its error in Err and the next one runs.
  function Probe( const items : Collection ) : longint;
  // An error of our own, which a caller's handler sees with its number.
  procedure Check( n : longint );
  // Kept as markers: Resume Next in a handler.
  procedure Retry;
  // Kept as markers: a handler in the middle of the body.
  procedure Middle;
  // Kept as markers: a jump from the protected part to the clean-up.
  procedure Jumps( n : longint );
  // Kept as markers: two handlers.
  procedure Two;

implementation

  function Ratio( a : double; b : double ) : double;
    var
      r : double; 
    begin
      result := 0;
      r := 0;
      try // protect the division
        r := a / b;
        result := r;
      except
        ErrCapture;
        // report and give up
        Debug.Print( ['Ratio: ', Err.Description] );
        result := 0;
        Err.Clear;
      end;
    end;

  procedure Save( path : string; text : string );
    var
      f : smallint; 
    begin
      f := FreeFile;
      try
        VBOpen( f, path, omOutput );
        VBPrint( f, [text] );
      except
        ErrCapture;
        MsgBox( 'Cannot save ' + path + ': ' + Err.Description );
        Err.Clear;
      end;
      VBClose( f );
    end;

  function Parse( s : string ) : longint;
    begin
      result := 0;
      try
        result := CLng( s );
      except
        ErrCapture;
        result := -1;
        Err.Clear;
        exit;
      end;
      result := result * 2;
    end;

  function Probe( const items : Collection ) : longint;
    var
      i : longint; 
    label
      Skip;
    begin
      result := 0;
      i := 0;
      Err.Clear; // On Error Resume Next
      try
        result := items.Count;
      except
        ErrCapture;
      end;
      if ( Err.Number <> 0 )
        then
          begin
            result := -1;
            exit;
          end;
      for i := 1 to result do
        begin
          if ( items[i] = '' )
            then
              begin
                goto Skip;
              end;
          try
            Debug.Print( [items[i]] );
          except
            ErrCapture;
          end;
          Skip:
        end;
      Err.Clear; // On Error GoTo 0
      result := result + 1;
    end;

  procedure Check( n : longint );
    begin
      if ( n < 0 )
        then
          begin
            Err.&Raise( vbObjectError + 513, 'ErrorShapes.Check', 'negative' );
          end;
    end;

  procedure Retry;
    label
      H;
    begin
      //ON ERROR
      Kill( 'a.tmp' );
      exit;
      H:
      //RESUME
    end;

  procedure Middle;
    label
      H;
    begin
      //ON ERROR
      Kill( 'a.tmp' );
      H:
      Debug.Print( ['done'] );
    end;

  procedure Jumps( n : longint );
    label
      Done,
      H;
    begin
      //ON ERROR
      if ( n = 0 )
        then
          begin
            goto Done;
          end;
      Kill( 'a.tmp' );
      Done:
      exit;
      H:
      //RESUME
    end;

  procedure Two;
    label
      H1,
      H2;
    begin
      //ON ERROR
      Kill( 'a.tmp' );
      //ON ERROR
      Kill( 'b.tmp' );
      exit;
      H1:
      exit;
      H2:
    end;

end.
