unit AsNew;

{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}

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
          fItems : Collection{AS NEW};
          mLog : Collection{AS NEW};  // created on first use
          mPlain : Collection; 
        public
          procedure Add( v : olevariant );
          property Items : Collection{AS NEW} read fItems write fItems; 
      end;

implementation

  procedure TAsNew.Add( v : olevariant );
    const
      {$WRITEABLECONST ON}
      seen : Collection{AS NEW};
      {$WRITEABLECONST OFF}
    var
      r : Request{AS NEW}; 
    begin
      r.Send( v );
      Items.Add( v );
    end;

end.
