unit ReDimMembers;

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

  procedure Resize( n : longint );

implementation

  type
    TPart = 
      packed record
        points : TIntegerDynArray; 
      end;

    TList = 
      packed record
        parts : array of TPart; 
        count : longint; 
      end;

  var
    This : TList; 
    lists : array of TList; 

  procedure Resize( n : longint );
    begin
      setlength( This.parts, 0 );
      setlength( This.parts, n + 1 );
      setlength( This.parts, n + 1 + 1 );
      setlength( lists, 0 );
      setlength( lists, 2 + 1 );
      setlength( lists[1].parts, 0 );
      setlength( lists[1].parts, 3 + 1 );
      setlength( This.parts[1].points, 0 );
      setlength( This.parts[1].points, n + 1 );
      with This do
        begin
          setlength( parts, 0 );
          setlength( parts, count + 1 );
          setlength( parts, 0 );
        end;
      setlength( This.parts, 0 );
      setlength( lists[0].parts, 0 );
    end;

end.
