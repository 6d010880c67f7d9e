unit Tree;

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
    SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime, Node;

  type
    TTree =
      class
        private
          mRoot : TNode; 
        public
          function Add( v : longint ) : TNode;
          function Total : longint;
          function GetCount : longint;
          property Count : longint read GetCount;
      end;

implementation

  function TTree.Add( v : longint ) : TNode;
    var
      n : TNode; 
    begin
      n := TNode.Create;
      n.Value := v;
      n.Owner := self;
      mRoot := n;
      result := n;
    end;

  function TTree.Total : longint;
    begin
      result := mRoot.Value + TTree( mRoot.Root ).Count;
    end;

  function TTree.GetCount : longint;
    begin
      result := 1;
    end;

end.
