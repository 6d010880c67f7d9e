unit WithCapture;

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
    Point = 
      packed record
        x : longint; 
        y : longint; 
      end;

    Line = 
      packed record
        a : Point; 
        b : Point; 
      end;

  procedure Move( var p : Point; x : longint; y : longint );
  procedure MoveAt( i : longint; x : longint );
  procedure NoCapture( var p : Point; dx : longint );
  procedure Called( x : longint );
  procedure Nested( var o : olevariant; Size : longint );
  procedure BothSpelledOut( var ln : Line; x : longint; b : longint );
  procedure Fields( var rs : olevariant; Caption : string );

implementation

  var
    mPoints : array[0..10] of Point; 

  function GetPoint : Point; forward;

  procedure Move( var p : Point; x : longint; y : longint );
    begin
      begin // the point
        p.x := x;
        p.y := y + p.y;
      end; // moved
    end;

  procedure MoveAt( i : longint; x : longint );
    begin
      begin
        mPoints[i].x := x;
      end;
    end;

  procedure NoCapture( var p : Point; dx : longint );
    begin
      with p do
        begin
          x := x + dx;
        end;
    end;

  procedure Called( x : longint );
    begin
      //WITH: x is captured
      with GetPoint do
        begin
          x := x;
        end;
    end;

  procedure Nested( var o : olevariant; Size : longint );
    begin
      with o do
        begin
          begin
            Font.Size := Size;
            Font.Bold := true;
          end;
          DEFAULTPROPERTY['Caption'] := 'x';
        end;
    end;

  procedure BothSpelledOut( var ln : Line; x : longint; b : longint );
    begin
      begin
        ln.b.y := b;
        begin
          ln.a.x := x;
        end;
      end;
    end;

  procedure Fields( var rs : olevariant; Caption : string );
    begin
      begin
        rs.Caption := Caption;
        rs['Key'] := 1;
      end;
    end;

  function GetPoint : Point;
    begin
      result := Default( Point );
    end;

end.
