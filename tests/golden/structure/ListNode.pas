unit ListNode;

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
    TListNode =
      class
        private
          // Inside its unit the class is named by its Delphi name: the module's own
          // name is the unit's there.
          mNext : TListNode; 
          fValue : longint;
        public
          procedure Append( node : TListNode );
          procedure SetNext( node : TListNode );
          function GetNextNode : TListNode;
          property Value : longint read fValue write fValue; 
          property NextNode : TListNode read GetNextNode;
      end;

implementation

  procedure TListNode.Append( node : TListNode );
    var
      last : TListNode; 
    begin
      last := self;
      while not ( last.NextNode = nil ) do
        begin
          last := last.NextNode;
        end;
      last.SetNext( node );
    end;

  procedure TListNode.SetNext( node : TListNode );
    begin
      mNext := node;
    end;

  function TListNode.GetNextNode : TListNode;
    begin
      result := mNext;
    end;

end.
