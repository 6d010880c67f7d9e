unit ForEach;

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

  function FindName( names : Collection; wanted : string ) : boolean;
  procedure Pairs( rows : Collection );

implementation

  function FindName( names : Collection; wanted : string ) : boolean;
    var
      n : olevariant; 
    begin
      result := false;
      // every name
      //FOREACH
      for n in names do // each one
        begin
          if ( n = wanted )
            then
              begin
                result := true;
                exit;
              end;
        end; // done
    end;

  procedure Pairs( rows : Collection );
    var
      r : olevariant; 
      c : olevariant; 
    begin
      //FOREACH
      for r in rows do
        begin
          //FOREACH
          for c in r.Cells do
            begin
              if IsEmpty( c )
                then
                  begin
                    break;
                  end;
              Total := Total + c;
            end;
        end;
      //FOREACH
      for r in rows do;
    end;

end.
