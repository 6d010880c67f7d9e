unit AsNew;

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
    TAsNew =
      class
        private
          fItems : Collection;
          mLog : Collection;  // created on first use
          mPlain : Collection; 
        public
          constructor Create;
          procedure Add( v : olevariant );
          property Items : Collection read fItems write fItems; 
      end;

implementation

  constructor TAsNew.Create;
    begin
      fItems := Collection.Create;
      mLog := Collection.Create;
    end;

  procedure TAsNew.Add( v : olevariant );
    const
      {$WRITEABLECONST ON}
      seen : Collection = nil;
      {$WRITEABLECONST OFF}
    var
      r : Request{AS NEW}; 
    begin
      if seen = nil then seen := Collection.Create;
      r.Send( v );
      Items.Add( v );
    end;

end.
