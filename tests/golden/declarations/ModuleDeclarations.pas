unit ModuleDeclarations;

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

  const
    // Limits of the table
    MAX_ROWS : longint = 500;  // rows at most
    TITLE = 'Report'; 
    VERSION_TEXT : string = '1.0'; 

  type
    Colour = ( // palette
      Red, 
      Green = 5,  // explicit
      // before blue
      Blue
      // end of colours
      );

    Point3D =  // a point
      packed record
        X : double; 
        Y : double;  // second
        Name : string[20]; 
        Flags : array[1..3] of byte; 
        Visible : wordbool; 
        &Type : smallint; 
      end;

  var
    // Comments above a multi-declarator line
    Total : longint; 
    Count : smallint; 
    gReady : boolean; 
    mConn : Collection; 

  // Adds two numbers.
  function Add( a : longint; const b : longint = 2 ) : longint; // sum
  procedure Defaults( Flag : boolean{ = false}; const Text : string{ = ''}; Ratio : double{ = 1.5}; const v : olevariant; const o : olevariant{ = nil} );
  function Counter : smallint;
  function Grid( const a : TSmallIntDynArray; const s : string ) : TSingleDynArray;

  function GetTickCount : longint; stdcall; external 'kernel32';
  function MessageBox( hWnd : longint; Text : PAnsiChar; Caption : PAnsiChar; Flags : longint ) : longint; stdcall; external 'user32' name 'MessageBoxA';

  // closing comments of the module

implementation

  const
    HIDDEN = $000000FF; 

  type
    Hidden = (
      One = 1
      );

  var
    mCache : TStringDynArray; 
    mGrid : array[1..10, 0..4] of single; 
    mAnything : olevariant; 
    mStamp : TDateTime; 
    mMoney : currency; 
    mObj : olevariant; 
    mVar : olevariant; 

  procedure CopyMemory( var Destination; Source : pointer; Length : longint ); stdcall; external 'kernel32' name 'RtlMoveMemory';
  function SetFlag( Enabled : wordbool; var Name : string ) : smallint; stdcall; external 'my.dll';

  function Add( a : longint; const b : longint ) : longint;
    const
      LOCAL_ONE = 1; 
    var
      tmp : longint; 
      other : olevariant;  // two locals
    begin
      result := 0;
    end;

  procedure Helper( Rest : array of const );
    begin
    end;

  procedure Defaults( Flag : boolean; const Text : string; Ratio : double; const v : olevariant; const o : olevariant );
    begin
    end;

  function Counter : smallint;
    const
      {$WRITEABLECONST ON}
      calls : longint = 0;
      {$WRITEABLECONST OFF}
      {$WRITEABLECONST ON}
      &label : string = '';
      {$WRITEABLECONST OFF}
      {$WRITEABLECONST ON}
      pt : Point3D;
      {$WRITEABLECONST OFF}
    begin
      result := 0;
    end;

  function Grid( const a : TSmallIntDynArray; const s : string ) : TSingleDynArray;
    begin
    end;

  function Mixed( const x : double; const y : single ) : smallint;
    begin
      result := 0;
    end;

initialization
  mConn := Collection.Create;

end.
