unit MainUnit;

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

  // The module is PDMain to VB, its unit MainUnit: Main is its routine too.
  procedure Main;
  procedure Report( s : string );

implementation

  uses
    Helper, frmMainUnit;

  procedure Main;
    var
      h : THelper; 
    begin
      h := THelper.Create;
      h.Greet;
      MainUnit.Report( 'started' );
      frmMain.Caption := 'Tool';
    end;

  procedure Report( s : string );
    begin
    end;

end.
