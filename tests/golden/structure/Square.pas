unit Square;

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
    TSquare =
      class( TInterfacedObject, IShape, Sorting.IComparable )
        private
          // The shapes this class stands for.
          // drawn by the canvas
          mName : string; 
          mSide : double; 
          function IShape_Area( &unit : EUnit ) : double;
          function IShape.Area = IShape_Area;
          procedure IShape_Draw;
          procedure IShape.Draw = IShape_Draw;
          function IComparable_CompareTo( other : olevariant ) : longint;
          function IComparable.CompareTo = IComparable_CompareTo;
          function GetIShape_Name : string;
          function IShape.GetName = GetIShape_Name;
          procedure Setishape_Name( value : string );
          procedure IShape.SetName = Setishape_Name;
        public
          procedure Grow;
      end;

implementation

  function TSquare.IShape_Area( &unit : EUnit ) : double;
    begin
      result := mSide * mSide;
    end;

  procedure TSquare.IShape_Draw;
    begin
    end;

  function TSquare.IComparable_CompareTo( other : olevariant ) : longint;
    var
      s : IShape; 
    begin
      s := other;
      result := Sign( IShape_Area( Pixels ) - s.Area( Pixels ) );
    end;

  procedure TSquare.Grow;
    begin
      mSide := mSide + 1;
    end;

  function TSquare.GetIShape_Name : string;
    begin
      result := mName;
    end;

  procedure TSquare.Setishape_Name( value : string );
    begin
      mName := value;
    end;

end.
