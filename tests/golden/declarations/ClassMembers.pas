unit ClassMembers;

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
    Mode = (
      mdRead, 
      mdWrite
      );

  type
    TChangedEvent = procedure( OldValue : longint; var NewValue : longint ) of object;
    TClearedEvent = procedure of object;

    TClassMembers =
      class
        private
          fCaption : string;
          mItems : Collection; 
          mCount : longint; 
          fOnChanged : TChangedEvent;
          fOnCleared : TClearedEvent;
          procedure DoChanged( OldValue : longint; var NewValue : longint );
          procedure DoCleared;
          function Find( Key : string; const Start : longint = 1 ) : longint;
          function GetSecret : string;
        public
          // Creates the items.
          constructor Create;
          destructor Destroy; override;
          // Clears everything.
          procedure Clear( Keep : boolean = false );
          // Number of items
          function GetCount : longint;
          procedure SetCount( NewCount : longint );
          function GetItem( Index : longint ) : olevariant;
          procedure SetItem( Index : longint; NewItem : olevariant );
          // The caption shown
          property Caption : string read fCaption write fCaption;  // text
          property Count : longint read GetCount write SetCount;
          property Item[Index : longint] : olevariant read GetItem write SetItem;
          property OnChanged : TChangedEvent read fOnChanged write fOnChanged;
          property OnCleared : TClearedEvent read fOnCleared write fOnCleared;
      end;

  function GetTickCount : longint; stdcall; external 'kernel32';

  // end of class

implementation

  const
    DEFAULT_COUNT = 10; 

  type
    Entry = 
      packed record
        Key : string; 
        Value : olevariant; 
      end;

  constructor TClassMembers.Create;
    var
      i : smallint; 
    begin
    end;

  destructor TClassMembers.Destroy;
    begin
    end;

  procedure TClassMembers.Clear( Keep : boolean );
    begin
    end;

  function TClassMembers.Find( Key : string; const Start : longint = 1 ) : longint;
    begin
      result := 0;
    end;

  function TClassMembers.GetCount : longint;
    begin
      result := 0;
    end;

  procedure TClassMembers.SetCount( NewCount : longint );
    begin
    end;

  function TClassMembers.GetItem( Index : longint ) : olevariant;
    begin
      result := Unassigned;
    end;

  procedure TClassMembers.SetItem( Index : longint; NewItem : olevariant );
    begin
    end;

  function TClassMembers.GetSecret : string;
    begin
      result := '';
    end;

  procedure TClassMembers.DoChanged( OldValue : longint; var NewValue : longint );
    begin
      if Assigned( fOnChanged )
        then fOnChanged( OldValue, NewValue );
    end;

  procedure TClassMembers.DoCleared;
    begin
      if Assigned( fOnCleared )
        then fOnCleared;
    end;

end.
