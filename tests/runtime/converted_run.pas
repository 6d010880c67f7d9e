program converted_run;

// Calls the routines of the converted tests/golden/runtime/RuntimeCalls.bas
// and prints what they return, one per line, and what its Debug.Print
// statements print: run_converted.sh compares it with what VB prints.

{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}

uses
  SysUtils, VBRuntime, RuntimeCalls;

procedure Show(const Line: string);
begin
  WriteLn('Debug: ', Line);
end;

begin
  Debug.OnOutput := Show;
  WriteLn('MidStatement: ', MidStatement);
  WriteLn('HexText: ', HexText);
  WriteLn('AnsiCode: ', AnsiCode);
  WriteLn('FixedText: ', FixedText);
  WriteLn('Padded: ', Padded);
  WriteLn('LibraryNames: ', LibraryNames);
  WriteLn('CollectionItems: ', CollectionItems);
  WriteLn('FileRoundTrip: ', FileRoundTrip('roundtrip.txt'));
  WriteLn('BothOperands: ', BothOperands);
  WriteLn('Literals: ', Literals);
  Counted;
  WriteLn('Counted: ', Integer(Counted));
  WriteLn('AnsiApi: ', AnsiApi);
  WriteLn('Counters: ', Counters);
  WriteLn('SafeDivide: ', SafeDivide(7, 2), ', ', SafeDivide(7, 0));
  // VB clears Err when a handler ends its routine.
  WriteLn('Err after a handler: ', Err.Number);
  WriteLn('WithCleanup: ', WithCleanup('roundtrip.txt'), ', ', WithCleanup('missing.txt'));
  WriteLn('Tries: ', Tries);
  WriteLn('Caller: ', Caller);
  WriteLn('NumberText: ', NumberText);
  WriteLn('Conversions: ', Conversions);
  PrintItems;
end.
