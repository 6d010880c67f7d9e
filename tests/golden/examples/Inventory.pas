unit Inventory;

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
    // Keeps a small stock list and writes it to a text file.
    MAX_ITEMS : smallint = 100; 

  type
    StockState = (
      ssEmpty, 
      ssLow = 5, 
      ssFull
      );

    StockItem = 
      packed record
        Name : string[32]; 
        Count : longint; 
        Price : currency; 
      end;

  // Adds an item, or raises its count when it is already listed.
  function AddItem( ItemName : string; Count : longint; Price : currency = 0 ) : boolean;
  function StateOf( Count : longint ) : StockState;
  function TotalValue : double;
  procedure WriteReport( FileName : string );
  // Reads the names back from a report; returns how many were read.
  function LoadNames( FileName : string; var Names : TStringDynArray ) : longint;
  procedure ResetStock;

implementation

  const
    REPORT_TITLE = 'Stock report'; 

  var
    mItems : array[1..MAX_ITEMS] of StockItem; 
    mItemCount : smallint; 

  procedure ClearItems; forward;

  function AddItem( ItemName : string; Count : longint; Price : currency ) : boolean;
    var
      i : smallint; 
    begin
      result := false;
      for i := 1 to mItemCount do
        begin
          if ( Trim( mItems[i].Name ) = ItemName )
            then
              begin
                mItems[i].Count := mItems[i].Count + Count;
                result := true;
                exit;
              end;
        end;
      if ( mItemCount >= MAX_ITEMS )
        then
          begin
            result := false;
          end
        else
          begin
            mItemCount := mItemCount + 1;
            begin
              mItems[mItemCount].Name := ItemName;
              mItems[mItemCount].Count := Count;
              mItems[mItemCount].Price := Price;
            end;
            result := true;
          end;
    end;

  function StateOf( Count : longint ) : StockState;
    var
      var1 : olevariant; 
    begin
      var1 := Count;
      if ( var1 = 0 )
        then
          begin
            result := ssEmpty;
          end
        else
      if ( var1 >= 1 ) and ( var1 <= 5 )
        then
          begin
            result := ssLow;
          end
        else
          begin
            result := ssFull;
          end;
    end;

  function TotalValue : double;
    var
      i : smallint; 
      Total : double; 
    begin
      Total := 0;
      i := 1;
      while ( i <= mItemCount ) do
        begin
          Total := Total + mItems[i].Count * mItems[i].Price;
          i := i + 1;
        end;
      result := Total;
    end;

  procedure WriteReport( FileName : string );
    var
      f : smallint; 
      i : smallint; 
    begin
      f := 0;
      i := 0;
      try
        f := FreeFile;
        VBOpen( f, FileName, omOutput );
        VBPrint( f, [REPORT_TITLE] );
        for i := 1 to mItemCount do
          begin
            VBPrint( f, [Trim( mItems[i].Name ), Tab( 34 ), mItems[i].Count] );
          end;
        VBClose( f );
      except
        ErrCapture;
        MsgBox( 'Could not write ' + FileName + ': ' + Err.Description );
        Err.Clear;
      end;
    end;

  function LoadNames( FileName : string; var Names : TStringDynArray ) : longint;
    var
      f : smallint; 
      lineText : string; 
      n : longint; 
      i : longint; 
      var1 : longint; 
    begin
      result := 0;
      f := 0;
      n := 0;
      i := 0;
      var1 := 0;
      Err.Clear; // On Error Resume Next
      try
        f := FreeFile;
      except
        ErrCapture;
      end;
      try
        VBOpen( f, FileName, omInput );
      except
        ErrCapture;
      end;
      try
        VBLineInput( f, lineText ); // skip the title
      except
        ErrCapture;
      end;
      try
        setlength( Names, 0 );
        setlength( Names, 9 + 1 );
      except
        ErrCapture;
      end;
      try
        while not VBEOF( f ) do
          begin
            try
              VBLineInput( f, lineText );
            except
              ErrCapture;
            end;
            try
              if ( n > high( Names ) )
                then
                  begin
                    try
                      setlength( Names, n * 2 + 1 );
                    except
                      ErrCapture;
                    end;
                  end;
            except
              ErrCapture;
            end;
            try
              Names[n] := Trim( Left( lineText, 32 ) );
            except
              ErrCapture;
            end;
            n := n + 1;
          end;
      except
        ErrCapture;
      end;
      try
        VBClose( f );
      except
        ErrCapture;
      end;
      i := 0;
      var1 := n - 1;
      // Upper-case the first letter of every other name.
      while i <= var1 do
        begin
          try
            MidAssign( Names[i], 1, 1, UCase( Left( Names[i], 1 ) ) );
          except
            ErrCapture;
          end;
          i := i + 2;
        end;
      try
        Debug.Print( ['Loaded', n, 'names'] );
      except
        ErrCapture;
      end;
      if ( n = 0 )
        then
          begin
            try
              setlength( Names, 0 );
            except
              ErrCapture;
            end;
          end;
      result := n;
    end;

  procedure ResetStock;
    begin
      ClearItems;
      mItemCount := 0;
    end;

  procedure ClearItems;
    var
      i : smallint; 
    begin
      for i := MAX_ITEMS downto 1 do
        begin
          mItems[i].Count := 0;
        end;
    end;

end.
