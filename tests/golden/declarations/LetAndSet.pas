unit LetAndSet;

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
    TLetAndSet =
      class
        private
          mValue : olevariant; 
        public
          procedure Use( o : olevariant; other : TLetAndSet );
          function GetValue : olevariant;
          // objects
          procedure SetValue( v : olevariant );
          // plain values
          procedure LetValue( v : olevariant );
          procedure SetOwner( o : olevariant );
          procedure SetObjectOwner( o : olevariant );
          property Value : olevariant read GetValue write SetValue;
          property Owner : olevariant write SetOwner;
      end;

implementation

  procedure TLetAndSet.Use( o : olevariant; other : TLetAndSet );
    begin
      LetValue( 5 );
      Value := o;
      Owner := 7;
      SetObjectOwner( o );
      other.LetValue( 1 );
      other.SetObjectOwner( o );
      with other do
        begin
          LetValue( 2 );
        end;
    end;

  function TLetAndSet.GetValue : olevariant;
    begin
      result := Unassigned;
      if IsObject( mValue )
        then
          begin
            result := mValue;
          end
        else
          begin
            result := mValue;
          end;
    end;

  procedure TLetAndSet.SetValue( v : olevariant );
    begin
      mValue := v;
    end;

  procedure TLetAndSet.LetValue( v : olevariant );
    begin
      mValue := v;
    end;

  procedure TLetAndSet.SetOwner( o : olevariant );
    begin
      mValue := o;
    end;

  procedure TLetAndSet.SetObjectOwner( o : olevariant );
    begin
      mValue := o;
    end;

end.
