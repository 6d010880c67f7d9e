unit CommentsEverywhere;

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
      // the first mode
      mdRead,  // read only
      mdWrite
      );

  type
    // raised on change
    TChangedEvent = procedure( v : longint ) of object; // after the change

    TCommentsEverywhere =
      class
        private
          fOnChanged : TChangedEvent;
          procedure DoChanged( v : longint );
        public
          constructor Create; // set up
          procedure Run( n : longint );
          property OnChanged : TChangedEvent read fOnChanged write fOnChanged;
      end;

implementation

  constructor TCommentsEverywhere.Create;
    begin
    end;

  procedure TCommentsEverywhere.Run( n : longint );
    const
      {$WRITEABLECONST ON}
      calls : longint = 0; // how often
      {$WRITEABLECONST OFF}
    var
      var1 : olevariant; 
    label
      Inner,
      Failed;
    begin
      //ON ERROR // trap
      Debug.Print( [n] ); // show it
      var1 := n;
      if ( var1 = 1 ) // one
        then
          begin
            n := 2;
          end
        else
          begin
            // anything else
            n := 3;
          end;
      //GOSUB // jump
      exit;
      Inner:
      //RETURN // back
      Failed:
      //RESUME // go on
    end;

  procedure TCommentsEverywhere.DoChanged( v : longint );
    begin
      if Assigned( fOnChanged )
        then fOnChanged( v );
    end;

end.
