program runtime_test;

// Checks VBRuntime against VB6's behaviour. Run with a scratch folder as
// the only argument; exits 1 when any check fails.
//
// The uses clause is the one converted units have: VBRuntime last, so its
// Trim, Int, Round, Sqr, Format, Str, Val, Chr... must be the ones called.

{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}

uses
  SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;

var
  Checks, Failures: Integer;
  Scratch: string;

procedure Fail(const Expr, Actual, Expected: string);
begin
  Inc(Failures);
  WriteLn('FAIL ', Expr, ': got [', Actual, '], expected [', Expected, ']');
end;

procedure Eq(const Expr, Actual, Expected: string); overload;
begin
  Inc(Checks);
  if Actual <> Expected then
    Fail(Expr, Actual, Expected);
end;

procedure Eq(const Expr: string; Actual, Expected: Int64); overload;
begin
  Inc(Checks);
  if Actual <> Expected then
    Fail(Expr, string(IntToStr(Actual)), string(IntToStr(Expected)));
end;

procedure EqF(const Expr: string; Actual, Expected: Double);
begin
  Inc(Checks);
  if System.Abs(Actual - Expected) > 1E-9 * Max(1.0, System.Abs(Expected)) then
    Fail(Expr, string(FloatToStr(Actual)), string(FloatToStr(Expected)));
end;

procedure EqB(const Expr: string; Actual, Expected: Boolean);
begin
  Inc(Checks);
  if Actual <> Expected then
    Fail(Expr, string(BoolToStr(Actual, True)), string(BoolToStr(Expected, True)));
end;

function Shown(const V: Variant): string;
begin
  if VarIsNull(V) then
    Result := 'Null'
  else
    Result := TypeName(V) + ' ' + CStr(V);
end;

// The same VB subtype and the same value.
procedure EqV(const Expr: string; const Actual, Expected: Variant);
begin
  Inc(Checks);
  if Shown(Actual) <> Shown(Expected) then
    Fail(Expr, Shown(Actual), Shown(Expected));
end;

// A date as an independent oracle computes it.
function D(Y, M, Dd: Word; H: Word = 0; N: Word = 0; S: Word = 0): TDateTime;
begin
  Result := EncodeDate(Y, M, Dd) + EncodeTime(H, N, S, 0);
end;

function VD(Y, M, Dd: Word; H: Word = 0; N: Word = 0; S: Word = 0): Variant;
begin
  Result := VarFromDateTime(D(Y, M, Dd, H, N, S));
end;

function Arr(const A: TStringDynArray): string;
begin
  Result := string(IntToStr(Length(A))) + ':' + Join(A, '|');
end;

// ---------------------------------------------------------------------------
// Errors: each row names the statement, the VB error it must raise, and runs
// it. RunErrorRow answers False past the last row.
// ---------------------------------------------------------------------------

var
  RowText: string;
  RowError: Integer;

procedure Row(const Text: string; Expected: Integer);
begin
  RowText := Text;
  RowError := Expected;
end;

function RunErrorRow(I: Integer): Boolean;
var
  S: string;
  N: Integer;
  V: Variant;
  C: Collection;
  Dc: Dictionary;
begin
  Result := True;
  case I of
    1: begin Row('Mid("abc", 0)', 5); Mid('abc', 0); end;
    2: begin Row('Mid("abc", 1, -1)', 5); Mid('abc', 1, -1); end;
    3: begin Row('Left("abc", -1)', 5); Left('abc', -1); end;
    4: begin Row('InStr(0, "abc", "b")', 5); InStr(0, 'abc', 'b'); end;
    5: begin Row('Space(-1)', 5); Space(-1); end;
    6: begin Row('Chr(256)', 5); Chr(256); end;
    7: begin Row('Asc("")', 5); Asc(''); end;
    8: begin Row('CInt(32768)', 6); CInt(32768); end;
    9: begin Row('CInt(32767.5)', 6); CInt(32767.5); end;
    10: begin Row('CByte(-1)', 6); CByte(-1); end;
    11: begin Row('CByte(256)', 6); CByte(256); end;
    12: begin Row('CLng(2147483648#)', 6); CLng(2147483648.0); end;
    13: begin Row('CInt("abc")', 13); CInt('abc'); end;
    14: begin Row('CLng("12abc")', 13); CLng('12abc'); end;
    15: begin Row('CLng(Null)', 94); CLng(Null); end;
    16: begin Row('CDate("abc")', 13); CDate('abc'); end;
    17: begin Row('CBool("yes")', 13); CBool('yes'); end;
    18: begin Row('CInt("&H10000")', 6); CInt('&H10000'); end;
    19: begin Row('CStr(Null)', 94); CStr(Null); end;
    20: begin Row('Sqr(-1)', 5); Sqr(-1); end;
    21: begin Row('Log(0)', 5); Log(0); end;
    22: begin Row('Exp(710)', 6); Exp(710); end;
    23: begin Row('QBColor(16)', 5); QBColor(16); end;
    24: begin Row('MonthName(13)', 5); MonthName(13); end;
    25: begin Row('DateAdd("x", 1, Now)', 5); DateAdd('x', 1, Now); end;
    26: begin Row('DateAdd("yyyy", 8000, #1/1/2000#)', 5); DateAdd('yyyy', 8000, VD(2000, 1, 1)); end;
    27: begin Row('UBound(5)', 13); UBound(5); end;
    28: begin Row('UBound(Array(1), 2)', 9); UBound(ArrayOf([1]), 2); end;
    29: begin Row('Mid statement at 0', 5); S := 'abcd'; MidAssign(S, 0, 'x'); end;
    30: begin Row('Err.Raise 0', 5); Err.&Raise(0); end;
    31: begin Row('Split("a", ",", -2)', 5); Split('a', ',', -2); end;
    32: begin Row('Replace("a", "a", "b", 0)', 5); Replace('a', 'a', 'b', 0); end;
    33: begin Row('Collection: duplicate key', 457);
          C := Collection.Create;
          try C.Add('x', 'K'); C.Add('y', 'k'); finally C.Free; end; end;
    34: begin Row('Collection: missing key', 5);
          C := Collection.Create;
          try C.Add('x', 'K'); V := C['nope']; finally C.Free; end; end;
    35: begin Row('Collection: index beyond Count', 9);
          C := Collection.Create;
          try C.Add('x'); V := C[2]; finally C.Free; end; end;
    36: begin Row('Collection: index 0', 9);
          C := Collection.Create;
          try C.Add('x'); V := C[0]; finally C.Free; end; end;
    37: begin Row('Collection: Remove of a missing key', 5);
          C := Collection.Create;
          try C.Add('x'); C.Remove('k'); finally C.Free; end; end;
    38: begin Row('Collection: Before and After both', 5);
          C := Collection.Create;
          try C.Add('x'); C.Add('y', Missing, 1, 1); finally C.Free; end; end;
    39: begin Row('Collection: numeric key', 13);
          C := Collection.Create;
          try C.Add('x', 5); finally C.Free; end; end;
    40: begin Row('Dictionary: duplicate Add', 457);
          Dc := Dictionary.Create;
          try Dc.Add('a', 1); Dc.Add('a', 2); finally Dc.Free; end; end;
    41: begin Row('Dictionary: Remove of a missing key', 32811);
          Dc := Dictionary.Create;
          try Dc.Remove('a'); finally Dc.Free; end; end;
    42: begin Row('Dictionary: CompareMode when not empty', 5);
          Dc := Dictionary.Create;
          try Dc.Add('a', 1); Dc.CompareMode := vbTextCompare; finally Dc.Free; end; end;
    43: begin Row('Dictionary: Key of a missing key', 32811);
          Dc := Dictionary.Create;
          try Dc.Key['a'] := 'b'; finally Dc.Free; end; end;
    44: begin Row('Dictionary: Key to an existing key', 457);
          Dc := Dictionary.Create;
          try Dc.Add('a', 1); Dc.Add('b', 2); Dc.Key['a'] := 'b'; finally Dc.Free; end; end;
    45: begin Row('Dictionary: numbers of different types are one key', 457);
          Dc := Dictionary.Create;
          try Dc.Add(1, 'x'); Dc.Add(1.0, 'y'); finally Dc.Free; end; end;
    46: begin Row('CreateObject("No.Such.Class")', 429); CreateObject('No.Such.Class'); end;
    47: begin Row('Open for Input of a missing file', 53);
          VBOpen(9, Scratch + 'missing.txt', omInput); end;
    48: begin Row('Open of a number already open', 55);
          VBOpen(9, Scratch + 'a.txt', omOutput);
          try VBOpen(9, Scratch + 'b.txt', omOutput); finally VBClose(9); end; end;
    49: begin Row('Open of file number 0', 52); VBOpen(0, Scratch + 'a.txt', omOutput); end;
    50: begin Row('Line Input # of a closed number', 52); VBLineInput(9, S); end;
    51: begin Row('Print # to a file open for Input', 54);
          VBOpen(9, Scratch + 'a.txt', omInput);
          try VBPrint(9, ['x']); finally VBClose(9); end; end;
    52: begin Row('Open the same file for Output twice', 55);
          VBOpen(9, Scratch + 'a.txt', omOutput);
          try VBOpen(10, Scratch + 'a.txt', omOutput); finally VBClose; end; end;
    53: begin Row('Line Input # past the end', 62);
          VBOpen(9, Scratch + 'a.txt', omOutput); VBClose(9);
          VBOpen(9, Scratch + 'a.txt', omInput);
          try VBLineInput(9, S); finally VBClose(9); end; end;
    54: begin Row('Put # of a string longer than the record', 59);
          VBOpen(9, Scratch + 'r.dat', omRandom, oaDefault, olDefault, 6);
          try VBPut(9, 1, 'too long'); finally VBClose(9); end; end;
    55: begin Row('FileLen of a missing file', 53); FileLen(Scratch + 'missing.txt'); end;
    56: begin Row('Kill of a missing file', 53); Kill(Scratch + 'missing.txt'); end;
    57: begin Row('RmDir of a missing folder', 76); RmDir(Scratch + 'missing'); end;
    58: begin Row('ChDir to a missing folder', 76); ChDir(Scratch + 'missing'); end;
    59: begin Row('MkDir of an existing folder', 75); MkDir(Scratch); end;
    60: begin Row('Name to an existing file', 58);
          VBOpen(9, Scratch + 'n1.txt', omOutput); VBClose(9);
          VBOpen(9, Scratch + 'n2.txt', omOutput); VBClose(9);
          NameFile(Scratch + 'n1.txt', Scratch + 'n2.txt'); end;
    61: begin Row('Dir() before any Dir(path)', 5); N := Length(Dir); end;
    62: begin Row('Input # past the end', 62);
          VBOpen(9, Scratch + 'a.txt', omOutput); VBClose(9);
          VBOpen(9, Scratch + 'a.txt', omInput);
          try VBInput(9, N); finally VBClose(9); end; end;
    63: begin Row('CallByName on a value that is no object', 438);
          V := CallByName('text', 'Length', 2, []); end;
  else
    Result := False;
  end;
end;

procedure TestErrors;
var
  I: Integer;
begin
  I := 1;
  while True do
  begin
    RowText := '';
    try
      if not RunErrorRow(I) then
        Break;
      Inc(Checks);
      Fail(RowText, 'no error', 'error ' + string(IntToStr(RowError)));
    except
      on E: Exception do
      begin
        ErrCapture(E);
        Eq(RowText + ' raises', Err.Number, RowError);
      end;
    end;
    Inc(I);
  end;
end;

// ---------------------------------------------------------------------------

procedure TestStrings;
var
  S: string;
  A: TStringDynArray;
begin
  Eq('Left("abc", 5)', Left('abc', 5), 'abc');
  Eq('Left("abc", 0)', Left('abc', 0), '');
  Eq('Right("abcdef", 2)', Right('abcdef', 2), 'ef');
  Eq('Right("ab", 5)', Right('ab', 5), 'ab');
  Eq('Mid("abcdef", 3)', Mid('abcdef', 3), 'cdef');
  Eq('Mid("abcdef", 2, 3)', Mid('abcdef', 2, 3), 'bcd');
  Eq('Mid("abc", 5)', Mid('abc', 5), '');
  Eq('Mid("abc", 3, 10)', Mid('abc', 3, 10), 'c');
  Eq('Len("abc")', Len('abc'), 3);
  Eq('Len(12345 in a Variant)', Len(Variant(12345)), 5);

  Eq('InStr("abcabc", "c")', InStr('abcabc', 'c'), 3);
  Eq('InStr(4, "abcabc", "c")', InStr(4, 'abcabc', 'c'), 6);
  Eq('InStr(10, "abc", "b")', InStr(10, 'abc', 'b'), 0);
  Eq('InStr("abc", "x")', InStr('abc', 'x'), 0);
  Eq('InStr(1, "ABC", "b")', InStr(1, 'ABC', 'b'), 0);
  Eq('InStr(1, "ABC", "b", vbTextCompare)', InStr(1, 'ABC', 'b', vbTextCompare), 2);
  Eq('InStr(2, "abc", "")', InStr(2, 'abc', ''), 2);
  Eq('InStr("", "a")', InStr('', 'a'), 0);
  Eq('InStrRev("abcabc", "b")', InStrRev('abcabc', 'b'), 5);
  Eq('InStrRev("abcabc", "b", 4)', InStrRev('abcabc', 'b', 4), 2);
  Eq('InStrRev("abcabc", "bc", 5)', InStrRev('abcabc', 'bc', 5), 2);
  Eq('InStrRev("abc", "c", 10)', InStrRev('abc', 'c', 10), 0);
  Eq('InStrRev("ABC", "b", -1, vbTextCompare)', InStrRev('ABC', 'b', -1, vbTextCompare), 2);

  Eq('LCase("AbC")', LCase('AbC'), 'abc');
  Eq('UCase("abc" & a-grave & e-acute)', UCase('abc'#$E0#$E9), 'ABC'#$C0#$C9);
  Eq('UCase(sharp s) keeps it', UCase(#$DF), #$DF);
  Eq('Trim("  a b  ")', Trim('  a b  '), 'a b');
  Eq('Trim(vbTab & "a ") keeps the tab', Trim(#9'a '), #9'a');
  Eq('LTrim("  a ")', LTrim('  a '), 'a ');
  Eq('RTrim(" a  ")', RTrim(' a  '), ' a');

  Eq('Replace("abcabc", "b", "x")', Replace('abcabc', 'b', 'x'), 'axcaxc');
  Eq('Replace("abcabc", "b", "x", 3)', Replace('abcabc', 'b', 'x', 3), 'caxc');
  Eq('Replace("abcabc", "b", "x", 1, 1)', Replace('abcabc', 'b', 'x', 1, 1), 'axcabc');
  Eq('Replace("abcabc", "b", "x", 2, 1)', Replace('abcabc', 'b', 'x', 2, 1), 'xcabc');
  Eq('Replace("ABCabc", "b", "x", , , vbTextCompare)', Replace('ABCabc', 'b', 'x', 1, -1, vbTextCompare), 'AxCaxc');
  Eq('Replace("aaa", "a", "aa")', Replace('aaa', 'a', 'aa'), 'aaaaaa');
  Eq('Replace("abc", "", "x")', Replace('abc', '', 'x'), 'abc');
  Eq('Replace("abc", "b", "x", 5)', Replace('abc', 'b', 'x', 5), '');

  A := Split('a,b,,c', ',');
  Eq('Split("a,b,,c", ",")', Arr(A), '4:a|b||c');
  Eq('UBound(Split("a,b,,c", ","))', UBound(A), 3);
  A := Split('', ',');
  Eq('Split("", ",")', Arr(A), '0:');
  Eq('UBound(Split("", ","))', UBound(A), -1);
  Eq('Split("a b c")', Arr(Split('a b c')), '3:a|b|c');
  Eq('Split("a,b,c", ",", 2)', Arr(Split('a,b,c', ',', 2)), '2:a|b,c');
  Eq('Split("aXbxc", "x", , vbTextCompare)', Arr(Split('aXbxc', 'x', -1, vbTextCompare)), '3:a|b|c');
  Eq('Split("abc", "")', Arr(Split('abc', '')), '1:abc');
  Eq('Join(Split("a,b,c", ","), "-")', Join(Split('a,b,c', ','), '-'), 'a-b-c');
  Eq('Join(Array("a", 1, True), ",")', Join(ArrayOf(['a', 1, True]), ','), 'a,1,True');
  Eq('Filter(fruit, "an")', Arr(Filter(['apple', 'banana', 'mango'], 'an')), '2:banana|mango');
  Eq('Filter(fruit, "an", False)', Arr(Filter(['apple', 'banana', 'mango'], 'an', False)), '1:apple');
  Eq('Filter(fruit, "AN", True, vbTextCompare)', Arr(Filter(['apple', 'Banana'], 'AN', True, vbTextCompare)), '1:Banana');

  Eq('Space(3)', Space(3), '   ');
  Eq('String(3, "ab")', StrFill(3, 'ab'), 'aaa');
  Eq('String(2, 65)', StrFill(2, 65), 'AA');
  Eq('StrComp("a", "B")', StrComp('a', 'B'), 1);
  Eq('StrComp("a", "B", vbTextCompare)', StrComp('a', 'B', vbTextCompare), -1);
  Eq('StrComp("abc", "ABC", vbTextCompare)', StrComp('abc', 'ABC', vbTextCompare), 0);
  Eq('StrComp("abc", "abd")', StrComp('abc', 'abd'), -1);
  Eq('StrComp("ab", "a")', StrComp('ab', 'a'), 1);
  Eq('StrReverse("abc")', StrReverse('abc'), 'cba');
  Eq('StrConv("hello WORLD", vbProperCase)', StrConv('hello WORLD', vbProperCase), 'Hello World');
  Eq('StrConv("o''neil mc-d", vbProperCase)', StrConv('o''neil mc-d', vbProperCase), 'O''neil Mc-d');
  Eq('StrConv("aB", vbUpperCase)', StrConv('aB', vbUpperCase), 'AB');
  Eq('StrConv("aB", vbLowerCase)', StrConv('aB', vbLowerCase), 'ab');
  Eq('StrConv("AB", vbFromUnicode)', StrConv('AB', vbFromUnicode), #$4241);
  Eq('StrConv(StrConv("abcd", vbFromUnicode), vbUnicode)',
    StrConv(StrConv('abcd', vbFromUnicode), vbUnicode), 'abcd');
  Eq('AscB(StrConv(ChrW(&H2013), vbFromUnicode))', AscB(StrConv(#$2013, vbFromUnicode)), 150);

  Eq('Chr(65)', Chr(65), 'A');
  Eq('Chr(150)', Chr(150), #$2013);
  Eq('Chr(128)', Chr(128), #$20AC);
  Eq('Chr(233)', Chr(233), #$E9);
  Eq('Asc(ChrW(&H2013))', Asc(#$2013), 150);
  Eq('Asc(euro)', Asc(#$20AC), 128);
  Eq('Asc(ChrW(&H3042)) (no ANSI form)', Asc(#$3042), 63);
  Eq('Asc("abc")', Asc('abc'), 97);
  Eq('ChrW(&H2013)', ChrW($2013), #$2013);
  Eq('ChrW(-1)', ChrW(-1), #$FFFF);
  Eq('AscW(ChrW(&H2013))', AscW(#$2013), 8211);
  Eq('AscW(ChrW(&HFFFF))', AscW(#$FFFF), -1);
  Eq('AscB("A")', AscB('A'), 65);
  Eq('LenB("abc")', LenB('abc'), 6);
  Eq('MidB("abc", 3, 2)', MidB('abc', 3, 2), 'b');
  Eq('LeftB("abc", 4)', LeftB('abc', 4), 'ab');
  Eq('RightB("abc", 2)', RightB('abc', 2), 'c');
  Eq('InStrB("abc", "b")', InStrB('abc', 'b'), 3);

  Eq('Hex(255)', Hex(255), 'FF');
  Eq('Hex(-1&)', Hex(Integer(-1)), 'FFFFFFFF');
  Eq('Hex(-1%)', Hex(SmallInt(-1)), 'FFFF');
  Eq('Hex(CLngLng(-1))', Hex(Int64(-1)), 'FFFFFFFFFFFFFFFF');
  Eq('Hex(0)', Hex(0), '0');
  Eq('Hex(3.5)', Hex(Variant(3.5)), '4');
  Eq('Hex(CLng(-2) in a Variant)', Hex(Variant(Integer(-2))), 'FFFFFFFE');
  Eq('Hex(CInt(-2) in a Variant)', Hex(Variant(SmallInt(-2))), 'FFFE');
  Eq('Oct(8)', Oct(8), '10');
  Eq('Oct(-1&)', Oct(Integer(-1)), '37777777777');

  Eq('Str(5)', Str(5), ' 5');
  Eq('Str(-5)', Str(-5), '-5');
  Eq('Str(0.5)', Str(0.5), ' .5');
  Eq('Str(-0.25)', Str(-0.25), '-.25');
  Eq('Str(1.5)', Str(1.5), ' 1.5');
  Eq('Str(1E+20)', Str(1E20), ' 1E+20');

  EqF('Val("12abc")', Val('12abc'), 12);
  EqF('Val("&HFF")', Val('&HFF'), 255);
  EqF('Val("&HFFFF")', Val('&HFFFF'), -1);
  EqF('Val("&H1F")', Val('&H1F'), 31);
  EqF('Val("&O17")', Val('&O17'), 15);
  EqF('Val(" 1 2 3")', Val(' 1 2 3'), 123);
  EqF('Val("1e3")', Val('1e3'), 1000);
  EqF('Val("-3.5x")', Val('-3.5x'), -3.5);
  EqF('Val(".5")', Val('.5'), 0.5);
  EqF('Val("1,234")', Val('1,234'), 1);
  EqF('Val("1.2.3")', Val('1.2.3'), 1.2);
  EqF('Val("abc")', Val('abc'), 0);
  EqF('Val("")', Val(''), 0);

  S := 'abcd';
  LSetStr(S, 'xy');
  Eq('LSet of "xy" into 4 chars', S, 'xy  ');
  LSetStr(S, 'toolong');
  Eq('LSet of "toolong" into 4 chars', S, 'tool');
  RSetStr(S, 'xy');
  Eq('RSet of "xy" into 4 chars', S, '  xy');
  RSetStr(S, 'toolong');
  Eq('RSet of "toolong" into 4 chars', S, 'tool');
  Eq('FixedStr("ab", 4)', FixedStr('ab', 4), 'ab  ');
  Eq('FixedStr("abcdef", 4)', FixedStr('abcdef', 4), 'abcd');
  Eq('a new String * 3', FixedStrInit(3), #0#0#0);

  S := 'abcd';
  MidAssign(S, 2, 1, 'xyz');
  Eq('Mid(s, 2, 1) = "xyz" on "abcd"', S, 'axcd');
  S := 'abcd';
  MidAssign(S, 3, 'xyz');
  Eq('Mid(s, 3) = "xyz" on "abcd"', S, 'abxy');
  S := 'abcd';
  MidAssign(S, 1, 'Z');
  Eq('Mid(s, 1) = "Z" on "abcd"', S, 'Zbcd');
  S := 'abcd';
  MidAssign(S, 2, 5, 'xy');
  Eq('Mid(s, 2, 5) = "xy" on "abcd"', S, 'axyd');

  // Generated code calls StringOfChar; it must give a UnicodeString.
  Eq('StringOfChar(en dash, 2)', StringOfChar(#$2013, 2), #$2013#$2013);
end;

procedure TestConversions;
begin
  Eq('CLng(2.5)', CLng(2.5), 2);
  Eq('CLng(3.5)', CLng(3.5), 4);
  Eq('CLng(-0.5)', CLng(-0.5), 0);
  Eq('CLng(1.5)', CLng(1.5), 2);
  Eq('CInt(-2.5)', CInt(-2.5), -2);
  Eq('CInt(-3.5)', CInt(-3.5), -4);
  Eq('CInt("2.5")', CInt('2.5'), 2);
  Eq('CInt(3.5)', CInt(3.5), 4);
  Eq('CInt(2.51)', CInt(2.51), 3);
  Eq('CByte(254.5)', CByte(254.5), 254);
  Eq('CLng("&H1F")', CLng('&H1F'), 31);
  Eq('CLng("&HFFFF")', CLng('&HFFFF'), 65535);
  Eq('CInt("&HFFFF")', CInt('&HFFFF'), -1);
  Eq('CLng("&HFFFFFFFF")', CLng('&HFFFFFFFF'), -1);
  Eq('CLng("&O17")', CLng('&O17'), 15);
  Eq('CLng(" 12 ")', CLng(' 12 '), 12);
  Eq('CLng("1e3")', CLng('1e3'), 1000);
  Eq('CLng("$1,234")', CLng('$1,234'), 1234);
  Eq('CLng("-7")', CLng('-7'), -7);
  Eq('CLng(True)', CLng(True), -1);
  Eq('CLng(Empty)', CLng(Empty), 0);
  Eq('CLngLng("9000000000")', CLngLng('9000000000'), 9000000000);
  EqF('CDbl("1,234.5")', CDbl('1,234.5'), 1234.5);
  EqF('CDbl(" 1.5 ")', CDbl(' 1.5 '), 1.5);
  EqF('CSng("0.25")', CSng('0.25'), 0.25);
  EqF('CCur(1.23456)', CCur(1.23456), 1.2346);
  EqB('CBool("True")', CBool('True'), True);
  EqB('CBool("false")', CBool('false'), False);
  EqB('CBool("0")', CBool('0'), False);
  EqB('CBool("2")', CBool('2'), True);
  EqB('CBool(5)', CBool(5), True);
  EqB('CBool(Empty)', CBool(Empty), False);

  Eq('CStr(True)', CStr(True), 'True');
  Eq('CStr(1.5)', CStr(1.5), '1.5');
  Eq('CStr(-0.5)', CStr(-0.5), '-0.5');
  Eq('SingleText(3.14159)', SingleText(3.14159), '3.14159');
  Eq('SingleText(1E-5)', SingleText(1E-5), '1E-05');
  Eq('ConcatText(Null)', ConcatText(Null), '');
  Eq('ConcatText(1E16)', ConcatText(1E16), '1E+16');
  Eq('CStr(0.1 + 0.2)', CStr(0.1 + 0.2), '0.3');
  Eq('CStr(1 / 3)', CStr(1 / 3), '0.333333333333333');
  Eq('CStr(123456789012345)', CStr(123456789012345.0), '123456789012345');
  Eq('CStr(1E+15)', CStr(1E15), '1E+15');
  Eq('CStr(123456789012345678#)', CStr(123456789012345678.0), '1.23456789012346E+17');
  Eq('CStr(2.5E-07)', CStr(2.5E-7), '2.5E-07');
  Eq('CStr(CSng(0.1))', CStr(VarAsType(0.1, varSingle)), '0.1');
  Eq('CStr(CSng(1 / 3))', CStr(VarAsType(1 / 3, varSingle)), '0.3333333');
  Eq('CStr(CCur(1.5))', CStr(CCur(1.5)), '1.5');
  Eq('CStr(12345)', CStr(12345), '12345');
  Eq('CStr(#1/2/2003#)', CStr(VD(2003, 1, 2)), '1/2/2003');
  Eq('CStr(#1/2/2003 4:05:06 PM#)', CStr(VD(2003, 1, 2, 16, 5, 6)), '1/2/2003 4:05:06 PM');
  Eq('CStr(#4:05:06 PM#)', CStr(VarFromDateTime(EncodeTime(16, 5, 6, 0))), '4:05:06 PM');
  Eq('CStr(CDate(-1.25))', CStr(VarFromDateTime(-1.25)), '12/29/1899 6:00:00 AM');
  Eq('CStr(Empty)', CStr(Empty), '');
  Eq('CStr(CVErr(5))', CStr(CVErr(5)), 'Error 5');

  EqF('CDate("2003-01-02")', CDate('2003-01-02'), D(2003, 1, 2));
  EqF('CDate("1/2/2003")', CDate('1/2/2003'), D(2003, 1, 2));
  EqF('CDate("1/2/03")', CDate('1/2/03'), D(2003, 1, 2));
  EqF('CDate("January 2, 2003")', CDate('January 2, 2003'), D(2003, 1, 2));
  EqF('CDate("2 Jan 2003")', CDate('2 Jan 2003'), D(2003, 1, 2));
  EqF('CDate("13/1/2003")', CDate('13/1/2003'), D(2003, 1, 13));
  EqF('CDate("10:30 PM")', CDate('10:30 PM'), EncodeTime(22, 30, 0, 0));
  EqF('CDate("1/2/2003 10:30:15 AM")', CDate('1/2/2003 10:30:15 AM'), D(2003, 1, 2, 10, 30, 15));
  EqF('CDate("12:00 AM")', CDate('12:00 AM'), 0);
  EqF('CDate(37623.5)', CDate(37623.5), D(2003, 1, 2, 12));
end;

procedure TestMath;
var
  S: Single;
begin
  // A program that has not called Randomize gets VB's own sequence.
  S := Rnd;
  EqF('1st Rnd', S, 0.7055475115776062);
  S := Rnd;
  EqF('2nd Rnd', S, 0.5334240198135376);
  S := Rnd;
  EqF('3rd Rnd', S, 0.5795186161994934);
  S := Rnd(0);
  EqF('Rnd(0) repeats the last', S, 0.5795186161994934);
  S := Rnd(-1);
  EqF('Rnd(-1)', S, 0.2240070104598999);

  EqF('Int(-2.5)', Int(-2.5), -3);
  EqF('Fix(-2.5)', Fix(-2.5), -2);
  EqF('Int(2.7)', Int(2.7), 2);
  EqF('Fix(2.7)', Fix(2.7), 2);
  EqV('Int(Null)', Int(Null), Null);
  EqV('Int(CCur(-1.5))', Int(Variant(CCur(-1.5))), Variant(CCur(-2)));
  EqV('Round(2.5)', Round(2.5), Variant(2.0));
  EqV('Round(3.5)', Round(3.5), Variant(4.0));
  EqV('Round(-2.5)', Round(-2.5), Variant(-2.0));
  EqV('Round(2.567, 2)', Round(2.567, 2), Variant(2.57));
  EqV('Round(0.125, 2)', Round(0.125, 2), Variant(0.12));
  EqV('Round(CCur(2.345), 2)', Round(Variant(CCur(2.345)), 2), Variant(CCur(2.34)));
  EqV('Round(Null)', Round(Null), Null);
  Eq('Abs(-5)', Abs(-5), 5);
  EqF('Abs(-2.5)', Abs(-2.5), 2.5);
  Eq('Sgn(-3)', Sgn(-3), -1);
  Eq('Sgn(0)', Sgn(0), 0);
  Eq('Sgn(2.5)', Sgn(2.5), 1);
  EqF('Sqr(16)', Sqr(16), 4);
  EqF('Log(Exp(2))', Log(Exp(2)), 2);
  EqF('Atn(1) * 4', Atn(1) * 4, Pi);
  EqF('Tan(0)', Tan(0), 0);
end;

procedure TestDates;
var
  Dt: Variant;
begin
  EqF('DateAdd("m", 1, #1/31/2000#)', DateAdd('m', 1, VD(2000, 1, 31)), D(2000, 2, 29));
  EqF('DateAdd("yyyy", 1, #2/29/2000#)', DateAdd('yyyy', 1, VD(2000, 2, 29)), D(2001, 2, 28));
  EqF('DateAdd("q", 1, #11/30/1999#)', DateAdd('q', 1, VD(1999, 11, 30)), D(2000, 2, 29));
  EqF('DateAdd("d", -1, #1/1/2000#)', DateAdd('d', -1, VD(2000, 1, 1)), D(1999, 12, 31));
  EqF('DateAdd("w", 3, #1/1/2000#)', DateAdd('w', 3, VD(2000, 1, 1)), D(2000, 1, 4));
  EqF('DateAdd("ww", 2, #1/1/2000#)', DateAdd('ww', 2, VD(2000, 1, 1)), D(2000, 1, 15));
  EqF('DateAdd("h", 25, #1/1/2000#)', DateAdd('h', 25, VD(2000, 1, 1)), D(2000, 1, 2, 1));
  EqF('DateAdd("n", -1, #1/1/2000#)', DateAdd('n', -1, VD(2000, 1, 1)), D(1999, 12, 31, 23, 59));
  EqF('DateAdd("s", 90, #1/1/2000#)', DateAdd('s', 90, VD(2000, 1, 1)), D(2000, 1, 1, 0, 1, 30));
  EqF('DateAdd("h", 1, #12/29/1899 6:00 AM#)', DateAdd('h', 1, VarFromDateTime(-1.25)), -1 - 7 / 24);

  Eq('DateDiff("m", #1/31/2000#, #2/1/2000#)', DateDiff('m', VD(2000, 1, 31), VD(2000, 2, 1)), 1);
  Eq('DateDiff("yyyy", #12/31/1999#, #1/1/2000#)', DateDiff('yyyy', VD(1999, 12, 31), VD(2000, 1, 1)), 1);
  Eq('DateDiff("q", #12/31/1999#, #1/1/2000#)', DateDiff('q', VD(1999, 12, 31), VD(2000, 1, 1)), 1);
  Eq('DateDiff("d", #1/1/2000#, #3/1/2000#)', DateDiff('d', VD(2000, 1, 1), VD(2000, 3, 1)), 60);
  Eq('DateDiff("d", #3/1/2000#, #1/1/2000#)', DateDiff('d', VD(2000, 3, 1), VD(2000, 1, 1)), -60);
  Eq('DateDiff("d", #1/1/2000 11 PM#, #1/2/2000 1 AM#)', DateDiff('d', VD(2000, 1, 1, 23), VD(2000, 1, 2, 1)), 1);
  Eq('DateDiff("w", #1/1/2000#, #1/14/2000#)', DateDiff('w', VD(2000, 1, 1), VD(2000, 1, 14)), 1);
  Eq('DateDiff("w", #1/1/2000#, #1/15/2000#)', DateDiff('w', VD(2000, 1, 1), VD(2000, 1, 15)), 2);
  Eq('DateDiff("ww", Sat #1/1/2000#, Sun #1/2/2000#)', DateDiff('ww', VD(2000, 1, 1), VD(2000, 1, 2)), 1);
  Eq('DateDiff("ww", Sun #1/2/2000#, Sat #1/8/2000#)', DateDiff('ww', VD(2000, 1, 2), VD(2000, 1, 8)), 0);
  Eq('DateDiff("ww", Sun #1/2/2000#, Sun #1/9/2000#)', DateDiff('ww', VD(2000, 1, 2), VD(2000, 1, 9)), 1);
  Eq('DateDiff("ww", Sat, Sat, vbMonday)', DateDiff('ww', VD(2000, 1, 1), VD(2000, 1, 8), vbMonday), 1);
  Eq('DateDiff("h", #1/1/2000 11:59 PM#, #1/2/2000#)', DateDiff('h', VD(2000, 1, 1, 23, 59), VD(2000, 1, 2)), 1);
  Eq('DateDiff("n", #0:00:59#, #0:01:00#)', DateDiff('n', VD(2000, 1, 1, 0, 0, 59), VD(2000, 1, 1, 0, 1)), 1);
  Eq('DateDiff("s", #0:00#, #0:01#)', DateDiff('s', VD(2000, 1, 1), VD(2000, 1, 1, 0, 1)), 60);

  Eq('DatePart("q", #5/15/2000#)', DatePart('q', VD(2000, 5, 15)), 2);
  Eq('DatePart("y", #3/1/2000#)', DatePart('y', VD(2000, 3, 1)), 61);
  Eq('DatePart("w", #1/1/2000#)', DatePart('w', VD(2000, 1, 1)), 7);
  Eq('DatePart("w", #1/1/2000#, vbMonday)', DatePart('w', VD(2000, 1, 1), vbMonday), 6);
  Eq('DatePart("ww", #1/1/2000#)', DatePart('ww', VD(2000, 1, 1)), 1);
  Eq('DatePart("ww", #1/2/2000#)', DatePart('ww', VD(2000, 1, 2)), 2);
  Eq('DatePart("ww", #12/31/2004#, vbMonday, vbFirstFourDays)', DatePart('ww', VD(2004, 12, 31), vbMonday, vbFirstFourDays), 53);
  Eq('DatePart("ww", #1/1/2005#, vbMonday, vbFirstFourDays)', DatePart('ww', VD(2005, 1, 1), vbMonday, vbFirstFourDays), 53);
  Eq('DatePart("ww", #1/3/2005#, vbMonday, vbFirstFourDays)', DatePart('ww', VD(2005, 1, 3), vbMonday, vbFirstFourDays), 1);
  Eq('DatePart("ww", #1/1/2005#, vbSunday, vbFirstFullWeek)', DatePart('ww', VD(2005, 1, 1), vbSunday, vbFirstFullWeek), 52);
  Eq('DatePart("ww", #1/2/2005#, vbSunday, vbFirstFullWeek)', DatePart('ww', VD(2005, 1, 2), vbSunday, vbFirstFullWeek), 1);
  Eq('DatePart("h", #1/2/2003 4:05:06 PM#)', DatePart('h', VD(2003, 1, 2, 16, 5, 6)), 16);

  EqF('DateSerial(2000, 14, 1)', DateSerial(2000, 14, 1), D(2001, 2, 1));
  EqF('DateSerial(2000, 1, 0)', DateSerial(2000, 1, 0), D(1999, 12, 31));
  EqF('DateSerial(2000, 0, 1)', DateSerial(2000, 0, 1), D(1999, 12, 1));
  EqF('DateSerial(2000, 2, 30)', DateSerial(2000, 2, 30), D(2000, 3, 1));
  EqF('DateSerial(99, 1, 1)', DateSerial(99, 1, 1), D(1999, 1, 1));
  EqF('DateSerial(5, 1, 1)', DateSerial(5, 1, 1), D(2005, 1, 1));
  EqF('DateSerial(1800, 1, 1)', DateSerial(1800, 1, 1), D(1800, 1, 1));
  EqF('TimeSerial(12, 30, 0)', TimeSerial(12, 30, 0), EncodeTime(12, 30, 0, 0));
  EqF('TimeSerial(0, 90, 0)', TimeSerial(0, 90, 0), EncodeTime(1, 30, 0, 0));
  EqF('TimeSerial(25, 0, 0)', TimeSerial(25, 0, 0), 1 + 1 / 24);
  EqF('DateValue("1/2/2003 10:00 AM")', DateValue('1/2/2003 10:00 AM'), D(2003, 1, 2));
  EqF('TimeValue("1/2/2003 6:00 PM")', TimeValue('1/2/2003 6:00 PM'), 0.75);

  Dt := VD(2003, 1, 2, 16, 5, 6);
  Eq('Year(d)', Year(Dt), 2003);
  Eq('Month(d)', Month(Dt), 1);
  Eq('Day(d)', Day(Dt), 2);
  Eq('Hour(d)', Hour(Dt), 16);
  Eq('Minute(d)', Minute(Dt), 5);
  Eq('Second(d)', Second(Dt), 6);
  Eq('Weekday(Thu #1/2/2003#)', Weekday(Dt), 5);
  Eq('Weekday(Thu #1/2/2003#, vbMonday)', Weekday(Dt, vbMonday), 4);
  Eq('Day(#12/29/1899 6:00 AM#)', Day(VarFromDateTime(-1.25)), 29);
  Eq('Hour(#12/29/1899 6:00 AM#)', Hour(VarFromDateTime(-1.25)), 6);
  Eq('Year("2003-01-02")', Year('2003-01-02'), 2003);
  Eq('MonthName(1)', MonthName(1), 'January');
  Eq('MonthName(2, True)', MonthName(2, True), 'Feb');
  Eq('WeekdayName(1)', WeekdayName(1), 'Sunday');
  Eq('WeekdayName(1, True, vbMonday)', WeekdayName(1, True, vbMonday), 'Mon');
  Eq('WeekdayName(7, False, vbMonday)', WeekdayName(7, False, vbMonday), 'Sunday');
  // The plain names are VBRuntime's (whole seconds), not SysUtils'.
  // A whole number of seconds, give or take the rounding of a day's fraction.
  EqB('Now has whole seconds', Abs(Now * 86400 - System.Round(Now * 86400)) < 1E-4, True);
  EqB('Time has whole seconds', Abs(Time * 86400 - System.Round(Time * 86400)) < 1E-4, True);
  EqB('Time has no date', System.Int(Time) = 0, True);
  EqB('Date has no time', System.Frac(Date) = 0, True);
  EqB('Timer is within the day', (Timer >= 0) and (Timer < 86400), True);
end;

procedure TestFormat;
var
  Dt: Variant;
begin
  Eq('Format(1234.5, "#,##0.00")', Format(1234.5, '#,##0.00'), '1,234.50');
  Eq('Format(-1234.5, "#,##0.00")', Format(-1234.5, '#,##0.00'), '-1,234.50');
  Eq('Format(0.5, "0%")', Format(0.5, '0%'), '50%');
  Eq('Format(5, "00")', Format(5, '00'), '05');
  Eq('Format(5, "0.00")', Format(5, '0.00'), '5.00');
  Eq('Format(1234567.891, "#,##0")', Format(1234567.891, '#,##0'), '1,234,568');
  Eq('Format(2.5, "0")', Format(2.5, '0'), '3');
  Eq('Format(0, "#")', Format(0, '#'), '');
  Eq('Format(0.5, "#.##")', Format(0.5, '#.##'), '.5');
  Eq('Format(0.5, "0.##")', Format(0.5, '0.##'), '0.5');
  Eq('Format(1.5, ".00")', Format(1.5, '.00'), '1.50');
  Eq('Format(5551234, "###-####")', Format(5551234, '###-####'), '555-1234');
  Eq('Format(1500, "0,")', Format(1500, '0,'), '2');
  Eq('Format(1234567, "#,##0,")', Format(1234567, '#,##0,'), '1,235');
  Eq('Format(-5, "0;(0)")', Format(-5, '0;(0)'), '(5)');
  Eq('Format(0, "0;(0);\Z\e\r\o")', Format(0, '0;(0);\Z\e\r\o'), 'Zero');
  Eq('Format(5, """$""0")', Format(5, '"$"0'), '$5');
  Eq('Format(1234.5, "Currency")', Format(1234.5, 'Currency'), '$1,234.50');
  Eq('Format(-1234.5, "Currency")', Format(-1234.5, 'Currency'), '($1,234.50)');
  Eq('Format(1234.5, "Fixed")', Format(1234.5, 'Fixed'), '1234.50');
  Eq('Format(1234.5, "Standard")', Format(1234.5, 'Standard'), '1,234.50');
  Eq('Format(0.1234, "Percent")', Format(0.1234, 'Percent'), '12.34%');
  Eq('Format(1234.5, "Scientific")', Format(1234.5, 'Scientific'), '1.23E+03');
  Eq('Format(0.000123, "0.00E-00")', Format(0.000123, '0.00E-00'), '1.23E-04');
  Eq('Format(1234.5, "General Number")', Format(1234.5, 'General Number'), '1234.5');
  Eq('Format(1, "Yes/No")', Format(1, 'Yes/No'), 'Yes');
  Eq('Format(0, "True/False")', Format(0, 'True/False'), 'False');
  Eq('Format(0, "On/Off")', Format(0, 'On/Off'), 'Off');
  Eq('Format("1234.5", "#,##0.00")', Format('1234.5', '#,##0.00'), '1,234.50');
  Eq('Format(12.5)', Format(12.5), '12.5');
  Eq('Format(Null, "0")', Format(Null, '0'), '');

  Dt := VD(2003, 1, 2, 16, 5, 6);
  Eq('Format(d, "yyyy-mm-dd")', Format(Dt, 'yyyy-mm-dd'), '2003-01-02');
  Eq('Format(#1/2/2003#, "yyyy-mm-dd")', Format(VD(2003, 1, 2), 'yyyy-mm-dd'), '2003-01-02');
  Eq('Format(d, "dd/mm/yyyy")', Format(Dt, 'dd/mm/yyyy'), '02/01/2003');
  Eq('Format(d, "m/d/yy")', Format(Dt, 'm/d/yy'), '1/2/03');
  Eq('Format(d, "hh:nn:ss")', Format(Dt, 'hh:nn:ss'), '16:05:06');
  Eq('Format(d, "hh:mm:ss")', Format(Dt, 'hh:mm:ss'), '16:05:06');
  Eq('Format(d, "h:nn am/pm")', Format(Dt, 'h:nn am/pm'), '4:05 pm');
  Eq('Format(d, "h:nn AM/PM")', Format(Dt, 'h:nn AM/PM'), '4:05 PM');
  Eq('Format(d, "hh:nn A/P")', Format(Dt, 'hh:nn A/P'), '04:05 P');
  Eq('Format(d, "mmm")', Format(Dt, 'mmm'), 'Jan');
  Eq('Format(d, "mmmm")', Format(Dt, 'mmmm'), 'January');
  Eq('Format(d, "ddd")', Format(Dt, 'ddd'), 'Thu');
  Eq('Format(d, "dddd")', Format(Dt, 'dddd'), 'Thursday');
  Eq('Format(d, "d-mmm-yyyy")', Format(Dt, 'd-mmm-yyyy'), '2-Jan-2003');
  Eq('Format(d, "q")', Format(Dt, 'q'), '1');
  Eq('Format(d, "y")', Format(Dt, 'y'), '2');
  Eq('Format(d, "w")', Format(Dt, 'w'), '5');
  Eq('Format(d, "ww")', Format(Dt, 'ww'), '1');
  Eq('Format(d, "c")', Format(Dt, 'c'), '1/2/2003 4:05:06 PM');
  Eq('Format(d, "Short Date")', Format(Dt, 'Short Date'), '1/2/2003');
  Eq('Format(d, "General Date")', Format(Dt, 'General Date'), '1/2/2003 4:05:06 PM');
  Eq('Format(d, "Long Time")', Format(Dt, 'Long Time'), '4:05:06 PM');
  Eq('Format(d, "Medium Time")', Format(Dt, 'Medium Time'), '04:05 PM');
  Eq('Format(d, "Short Time")', Format(Dt, 'Short Time'), '16:05');
  Eq('Format(d, "Medium Date")', Format(Dt, 'Medium Date'), '02-Jan-03');
  Eq('Format(37623, "yyyy-mm-dd")', Format(37623, 'yyyy-mm-dd'), '2003-01-02');
  Eq('Format("2003-01-02", "mmm d")', Format('2003-01-02', 'mmm d'), 'Jan 2');

  Eq('Format("abc", ">")', Format('abc', '>'), 'ABC');
  Eq('Format("ABC", "<")', Format('ABC', '<'), 'abc');
  Eq('Format("abc", "@@@@@")', Format('abc', '@@@@@'), '  abc');
  Eq('Format("abc", "!@@@@@")', Format('abc', '!@@@@@'), 'abc  ');
  Eq('Format("abc", "&&&&&")', Format('abc', '&&&&&'), 'abc');
  Eq('Format("5551234", "@@@-@@@@")', Format('5551234', '@@@-@@@@'), '555-1234');

  Eq('FormatNumber(1234.567)', FormatNumber(1234.567), '1,234.57');
  Eq('FormatNumber(1234.567, 0)', FormatNumber(1234.567, 0), '1,235');
  Eq('FormatNumber(-0.5, 1, vbFalse)', FormatNumber(-0.5, 1, vbFalse), '-.5');
  Eq('FormatNumber(-5, 2, vbTrue, vbTrue)', FormatNumber(-5, 2, vbTrue, vbTrue), '(5.00)');
  Eq('FormatNumber(1234.5, 2, , , vbFalse)', FormatNumber(1234.5, 2, vbUseDefault, vbUseDefault, vbFalse), '1234.50');
  Eq('FormatCurrency(1234.5)', FormatCurrency(1234.5), '$1,234.50');
  Eq('FormatCurrency(-1)', FormatCurrency(-1), '($1.00)');
  Eq('FormatPercent(0.25)', FormatPercent(0.25), '25.00%');
  Eq('FormatPercent(0.12345, 1)', FormatPercent(0.12345, 1), '12.3%');
  Eq('FormatDateTime(d, vbShortDate)', FormatDateTime(Dt, vbShortDate), '1/2/2003');
  Eq('FormatDateTime(d, vbLongTime)', FormatDateTime(Dt, vbLongTime), '4:05:06 PM');
  Eq('FormatDateTime(d, vbShortTime)', FormatDateTime(Dt, vbShortTime), '16:05');
  Eq('FormatDateTime(d)', FormatDateTime(Dt), '1/2/2003 4:05:06 PM');
  Eq('FormatDateTime(#1/2/2003#)', FormatDateTime(VD(2003, 1, 2)), '1/2/2003');
end;

procedure TestInformation;
var
  C: Collection;
  V: Variant;
  I: Integer;
  Si: SmallInt;
  X: Integer;
  Obj: TObject;
begin
  EqB('IsNumeric("12")', IsNumeric('12'), True);
  EqB('IsNumeric(" 12 ")', IsNumeric(' 12 '), True);
  EqB('IsNumeric("&H1F")', IsNumeric('&H1F'), True);
  EqB('IsNumeric("1e3")', IsNumeric('1e3'), True);
  EqB('IsNumeric("abc")', IsNumeric('abc'), False);
  EqB('IsNumeric("")', IsNumeric(''), False);
  EqB('IsNumeric(Empty)', IsNumeric(Empty), True);
  EqB('IsNumeric(Null)', IsNumeric(Null), False);
  EqB('IsDate("1/2/2003")', IsDate('1/2/2003'), True);
  EqB('IsDate("abc")', IsDate('abc'), False);
  EqB('IsDate("2/30/2003")', IsDate('2/30/2003'), False);
  EqB('IsDate("13/13/2003")', IsDate('13/13/2003'), False);
  EqB('IsDate(Now)', IsDate(VarFromDateTime(Now)), True);
  EqB('IsEmpty(Empty)', IsEmpty(Empty), True);
  EqB('IsEmpty(0)', IsEmpty(0), False);
  EqB('IsNull(Null)', IsNull(Null), True);
  EqB('IsArray(Array(1))', IsArray(ArrayOf([1])), True);
  EqB('IsArray(1)', IsArray(1), False);
  EqB('IsMissing(Missing)', IsMissing(Missing), True);
  EqB('IsMissing(Empty)', IsMissing(Empty), False);
  EqB('IsError(CVErr(5))', IsError(CVErr(5)), True);
  EqB('IsObject(5)', IsObject(5), False);

  I := 1;
  Si := 1;
  Eq('VarType(CLng(1))', VarType(I), vbLong);
  Eq('VarType(CInt(1))', VarType(Si), vbInteger);
  Eq('VarType("x")', VarType('x'), vbString);
  Eq('VarType(1.5)', VarType(1.5), vbDouble);
  Eq('VarType(CSng(1.5))', VarType(VarAsType(1.5, varSingle)), vbSingle);
  Eq('VarType(CCur(1))', VarType(CCur(1)), vbCurrency);
  Eq('VarType(Now)', VarType(VarFromDateTime(Now)), vbDate);
  Eq('VarType(True)', VarType(True), vbBoolean);
  Eq('VarType(Empty)', VarType(Empty), vbEmpty);
  Eq('VarType(Null)', VarType(Null), vbNull);
  Eq('VarType(CByte(1))', VarType(CByte(1)), vbByte);
  Eq('VarType(Array())', VarType(ArrayOf([])), vbArray + vbVariant);

  Eq('TypeName(CLng(1))', TypeName(I), 'Long');
  Eq('TypeName(CInt(1))', TypeName(Si), 'Integer');
  Eq('TypeName("x")', TypeName('x'), 'String');
  Eq('TypeName(1.5)', TypeName(1.5), 'Double');
  Eq('TypeName(CCur(1))', TypeName(CCur(1)), 'Currency');
  Eq('TypeName(Now)', TypeName(VarFromDateTime(Now)), 'Date');
  Eq('TypeName(True)', TypeName(True), 'Boolean');
  Eq('TypeName(Empty)', TypeName(Empty), 'Empty');
  Eq('TypeName(Null)', TypeName(Null), 'Null');
  Eq('TypeName(CByte(1))', TypeName(CByte(1)), 'Byte');
  Eq('TypeName(Array(1, 2))', TypeName(ArrayOf([1, 2])), 'Variant()');
  Eq('TypeName(CVErr(5))', TypeName(CVErr(5)), 'Error');
  Eq('TypeName(Nothing)', TypeName(VarFromObject(nil)), 'Nothing');

  C := Collection.Create;
  try
    V := VarFromObject(C);
    EqB('IsObject(a Collection)', IsObject(V), True);
    Eq('TypeName(a Collection)', TypeName(V), 'Collection');
    Eq('VarType(a Collection)', VarType(V), vbObject);
    EqB('VarToObject gives the object back', VarToObject(V) = C, True);
  finally
    C.Free;
  end;

  EqV('IIf(True, 1, 2)', IIf(True, 1, 2), 1);
  EqV('IIf(False, 1, "b")', IIf(False, 1, 'b'), 'b');
  EqV('Choose(2, "a", "b", "c")', Choose(2, ['a', 'b', 'c']), 'b');
  EqV('Choose(4, "a", "b", "c")', Choose(4, ['a', 'b', 'c']), Null);
  EqV('Switch(False, "a", True, "b")', Switch([False, 'a', True, 'b']), 'b');
  EqV('Switch(False, 1)', Switch([False, 1]), Null);

  V := ArrayOf([1, 2, 3]);
  Eq('LBound(Array(1, 2, 3))', LBound(V), 0);
  Eq('UBound(Array(1, 2, 3))', UBound(V), 2);
  Eq('UBound(Array())', UBound(ArrayOf([])), -1);
  V := VarArrayCreate([1, 3, 0, 4], varVariant);
  Eq('LBound(v(1 To 3, 0 To 4), 1)', LBound(V, 1), 1);
  Eq('UBound(v(1 To 3, 0 To 4), 2)', UBound(V, 2), 4);
  Erase(V);
  EqB('Erase of a Variant array', IsEmpty(V), True);

  X := 5;
  Eq('VarPtr(x)', VarPtr(X), NativeInt(@X));
  Eq('StrPtr("")', StrPtr(''), 0);
  Obj := TObject.Create;
  try
    Eq('ObjPtr(o)', ObjPtr(Obj), NativeInt(Obj));
  finally
    Obj.Free;
  end;
end;

procedure TestInteraction;
var
  V: Variant;
  Dc: Dictionary;
  Settings: Variant;
begin
  Eq('RGB(255, 0, 0)', RGB(255, 0, 0), 255);
  Eq('RGB(1, 2, 3)', RGB(1, 2, 3), 197121);
  Eq('RGB(300, 0, 0)', RGB(300, 0, 0), 255);
  Eq('QBColor(12)', QBColor(12), $0000FF);
  Eq('QBColor(1)', QBColor(1), $800000);
  Eq('vbScrollBars', vbScrollBars, -2147483647 - 1);
  Eq('vbInfoBackground', vbInfoBackground, -2147483624);
  Eq('vbObjectError', vbObjectError, -2147221504);
  Eq('Environ("VBRT_TEST_VAR")', Environ('VBRT_TEST_VAR'), 'hello world');
  Eq('Environ("VBRT_NO_SUCH_VAR")', Environ('VBRT_NO_SUCH_VAR'), '');
  EqB('Environ(1) is NAME=value', Pos('=', Environ(1)) > 1, True);
  Eq('Command', Command, ParamStr(1));
  Eq('DoEvents', DoEvents, 0);
  Eq('App.EXEName', App.EXEName, 'runtime_test');
  Eq('App.Title', App.Title, 'runtime_test');
  Eq('App.Path', App.Path, ExtractFileDir(ParamStr(0)));
  EqB('App.PrevInstance', App.PrevInstance, False);
  {$IFNDEF MSWINDOWS}
  // Without a GUI: the prompt goes to standard output, the default button
  // answers; InputBox reads standard input (empty here) and falls back.
  Eq('MsgBox("test prompt")', MsgBox('test prompt'), vbOK);
  Eq('MsgBox("q", vbYesNo)', MsgBox('test prompt', vbYesNo), vbYes);
  Eq('MsgBox("q", vbYesNoCancel + vbDefaultButton2)', MsgBox('test prompt', vbYesNoCancel + vbDefaultButton2), vbNo);
  Eq('InputBox("name?", , "def")', InputBox('test prompt', '', 'def'), 'def');
  {$ENDIF}

  V := CreateObject('Scripting.Dictionary');
  Dc := VarToObject(V) as Dictionary;
  try
    Dc.Add('k', 1);
    Eq('CreateObject("Scripting.Dictionary").Count', Dc.Count, 1);
  finally
    Dc.Free;
  end;

  SaveSetting('vbrt', 'Sec', 'Key', 'Value');
  SaveSetting('vbrt', 'Sec', 'Other', 'Two');
  Eq('GetSetting after SaveSetting (any case)', GetSetting('vbrt', 'sec', 'KEY'), 'Value');
  Eq('GetSetting of a missing key', GetSetting('vbrt', 'Sec', 'Nope', 'dflt'), 'dflt');
  Settings := GetAllSettings('vbrt', 'Sec');
  Eq('UBound(GetAllSettings(...), 1)', UBound(Settings, 1), 1);
  Eq('GetAllSettings(...)(1, 1)', CStr(Settings[1, 1]), 'Two');
  DeleteSetting('vbrt', 'Sec', 'Key');
  Eq('GetSetting after DeleteSetting', GetSetting('vbrt', 'Sec', 'Key', 'gone'), 'gone');
  Eq('GetSetting of the key left', GetSetting('vbrt', 'Sec', 'Other'), 'Two');
end;

procedure TestErr;
var
  X, Y: Integer;
  F, G: Double;
  P: PInteger;
  A: array[1..3] of Integer;
  T: TextFile;
begin
  try
    Err.&Raise(vbObjectError + 1, 'MySource', 'My description');
    Fail('Err.Raise', 'no exception', 'EVBError');
  except
    on E: EVBError do
    begin
      Eq('EVBError.Number', E.Number, vbObjectError + 1);
      Eq('EVBError.Source', E.Source, 'MySource');
      Eq('EVBError.Message', E.Description, 'My description');
      Eq('Err.Number after Raise', Err.Number, vbObjectError + 1);
    end;
  end;
  try
    Err.&Raise(11);
  except
    on E: Exception do
    begin
      ErrCapture(E);
      Eq('Err.Raise 11: Description', Err.Description, 'Division by zero');
      Eq('Err.Raise 11: Source', Err.Source, App.Title);
    end;
  end;
  try
    Err.&Raise(1000);
  except
    on E: Exception do
    begin
      ErrCapture(E);
      Eq('Err.Raise 1000: Description', Err.Description, 'Application-defined or object-defined error');
    end;
  end;
  Err.Clear;
  Eq('Err.Number after Clear', Err.Number, 0);
  Eq('Err.Description after Clear', Err.Description, '');
  Eq('Error(9)', Error(9), 'Subscript out of range');
  Eq('Error(457)', Error(457), 'This key is already associated with an element of this collection');

  X := 1;
  Y := 0;
  try
    X := X div Y;
  except
    on E: Exception do
      ErrCapture(E);
  end;
  Eq('Err.Number of an integer division by zero', Err.Number, 11);
  Eq('Err.Description of an integer division by zero', Err.Description, 'Division by zero');
  F := 0;
  G := 0;
  try
    F := F / G;
  except
    on E: Exception do
      ErrCapture(E);
  end;
  Eq('Err.Number of 0 / 0', Err.Number, 6);
  try
    X := StrToInt('x');
  except
    on E: Exception do
      ErrCapture(E);
  end;
  Eq('Err.Number of a failed StrToInt', Err.Number, 13);
  {$R+}
  Y := 4;
  try
    A[Y] := 1;
  except
    on E: Exception do
      ErrCapture(E);
  end;
  {$R-}
  Eq('Err.Number of an index out of range', Err.Number, 9);
  P := nil;
  try
    X := P^;
  except
    on E: Exception do
      ErrCapture(E);
  end;
  Eq('Err.Number of a nil dereference', Err.Number, 91);
  {$I+}
  try
    AssignFile(T, Scratch + 'no-such-file.txt');
    Reset(T);
    CloseFile(T);
  except
    on E: Exception do
      ErrCapture(E);
  end;
  Eq('Err.Number of Reset of a missing file', Err.Number, 53);
  try
    raise Exception.Create('boom');
  except
    on E: Exception do
      ErrCapture(E);
  end;
  Eq('Err.Number of another exception', Err.Number, 5);
  Eq('Err.Description of another exception', Err.Description, 'boom');
  if X = 0 then
    Err.Clear;
end;

procedure TestCollection;
var
  C: Collection;
  V: Variant;
  S: string;
  Obj: TObject;
begin
  C := Collection.Create;
  try
    C.Add('a', 'k1');
    C.Add('b', 'K2');
    C.Add('c');
    Eq('Collection.Count', C.Count, 3);
    EqV('c(1)', C[1], 'a');
    EqV('c("k2") (keys ignore case)', C['k2'], 'b');
    EqV('c.Item("K1")', C.Item['K1'], 'a');
    C.Remove(1);
    Eq('Count after Remove 1', C.Count, 2);
    EqV('c(1) after Remove 1', C[1], 'b');
    C.Remove('k2');
    EqV('c(1) after Remove "k2"', C[1], 'c');
    C.Add('first', Missing, 1);
    C.Add('after', 'AK', Missing, 1);
    C.Add('keyed', 'K', 'ak');
    S := '';
    for V in C do
      S := S + CStr(V) + ',';
    Eq('For Each order after Before/After', S, 'first,keyed,after,c,');
    C.Add('x', 'k1');
    EqV('a removed key can be used again', C['K1'], 'x');
    Obj := TObject.Create;
    try
      C.Add(Obj, 'obj');
      EqB('an object stored and read back', VarToObject(C['obj']) = Obj, True);
    finally
      Obj.Free;
    end;
  finally
    C.Free;
  end;
end;

procedure TestDictionary;
var
  Dc: Dictionary;
  V: Variant;
  S: string;
begin
  Dc := Dictionary.Create;
  try
    Dc.Add('a', 1);
    Dc.Add('A', 2);
    Eq('binary compare: "a" and "A" are two keys', Dc.Count, 2);
    EqB('Exists("a")', Dc.Exists('a'), True);
    EqB('Exists("b")', Dc.Exists('b'), False);
    V := Dc['missing'];
    EqB('reading a missing key gives Empty', IsEmpty(V), True);
    EqB('... and adds it', Dc.Exists('missing'), True);
    Eq('Count after the read', Dc.Count, 3);
    Dc['new'] := 5;
    EqV('d("new") = 5 adds', Dc['new'], 5);
    Dc['a'] := 10;
    EqV('d("a") = 10 sets', Dc['a'], 10);
    Dc.Remove('missing');
    Eq('Join(d.Keys)', Join(Dc.Keys, ','), 'a,A,new');
    Eq('Join(d.Items)', Join(Dc.Items, ','), '10,2,5');
    Dc.Key['A'] := 'B';
    EqB('Key("A") = "B": B exists', Dc.Exists('B'), True);
    EqB('Key("A") = "B": A is gone', Dc.Exists('A'), False);
    EqV('Key("A") = "B": the item stays', Dc['B'], 2);
    S := '';
    for V in Dc do
      S := S + CStr(V) + ',';
    Eq('For Each goes over the keys', S, 'a,B,new,');
    Eq('LBound(d.Keys)', LBound(Dc.Keys), 0);
    Dc.RemoveAll;
    Eq('Count after RemoveAll', Dc.Count, 0);
    Eq('UBound(d.Items) when empty', UBound(Dc.Items), -1);

    Dc.Add(1, 'one');
    EqB('key 1 is not key "1"', Dc.Exists('1'), False);
    EqB('key 1# is key 1', Dc.Exists(1.0), True);
    EqB('key CInt(1) is key 1', Dc.Exists(SmallInt(1)), True);
    Dc.RemoveAll;
    Dc.CompareMode := vbTextCompare;
    Dc.Add('Key', 1);
    EqB('text compare: Exists("KEY")', Dc.Exists('KEY'), True);
  finally
    Dc.Free;
  end;
end;

var
  DebugLines: TStringDynArray;

procedure CaptureDebug(const Line: string);
begin
  SetLength(DebugLines, Length(DebugLines) + 1);
  DebugLines[High(DebugLines)] := Line;
end;

procedure TestDebug;
var
  Col: Integer;
begin
  Debug.OnOutput := CaptureDebug;
  Debug.Print([1, 2], ';');
  Debug.Print(['a', 'b'], ',');
  Debug.Print([-5, True, 'x'], ';;');
  Debug.Print(['a'], ';');
  Debug.Print(['b']);
  Debug.Print;
  Debug.Print([Spc(3), 'x']);
  Debug.Print(['ab', Tab(6), 'c']);
  Debug.Print(['abc', Tab, 'd']);
  Debug.Print([0.5, Null, VD(2003, 1, 2)], ';;');
  Debug.Print(['abcd', Tab(2), 'e']);
  Debug.Print(['x'], ',');
  Debug.Print(['y']);
  Debug.Assert(True);
  Debug.Assert(False);
  Debug.OnOutput := nil;
  Eq('Debug.Print 1; 2', DebugLines[0], ' 1  2 ');
  Eq('Debug.Print "a", "b"', DebugLines[1], 'a             b');
  Eq('Debug.Print -5; True; "x"', DebugLines[2], '-5 Truex');
  Eq('Debug.Print "a"; then "b"', DebugLines[3], 'ab');
  Eq('Debug.Print', DebugLines[4], '');
  Eq('Debug.Print Spc(3); "x"', DebugLines[5], '   x');
  Eq('Debug.Print "ab"; Tab(6); "c"', DebugLines[6], 'ab   c');
  Eq('Debug.Print "abc"; Tab; "d"', DebugLines[7], 'abc           d');
  Eq('Debug.Print 0.5; Null; #1/2/2003#', DebugLines[8], ' .5 Null1/2/2003');
  Eq('Debug.Print "abcd"; Tab(2) (next line)', DebugLines[9], 'abcd');
  Eq('... then "e" at column 2', DebugLines[10], ' e');
  Eq('Debug.Print "x", then "y"', DebugLines[11], 'x             y');
  Eq('Debug.Assert False', DebugLines[12], 'Assertion failed');
  Eq('number of Debug lines', Length(DebugLines), 13);
  Col := 1;
  Eq('VBPrintText of "a", "b";', VBPrintText(['a', 'b'], ',;', Col), 'a             b');
  Eq('... leaves the column after "b"', Col, 16);
end;

procedure TestFiles;
var
  N, M, I: Integer;
  S, Path: string;
  Si: SmallInt;
  Dbl: Double;
  B: Boolean;
  Dt: TDateTime;
  V: Variant;
  By: Byte;
  Names: string;
begin
  Path := Scratch + 'print.txt';
  N := FreeFile;
  Eq('FreeFile with nothing open', N, 1);
  VBOpen(N, Path, omOutput);
  Eq('FreeFile with #1 open', FreeFile, 2);
  Eq('FreeFile(1)', FreeFile(1), 256);
  VBPrint(N, ['Hello', 42], ';');
  VBPrint(N, ['a', 'b'], ',');
  VBPrint(N);
  VBPrint(N, [#$2013#$E9]);
  VBPrint(N, ['no end'], ';');
  VBClose(N);
  Eq('FileLen after Print #', FileLen(Path), 11 + 17 + 2 + 4 + 6);
  VBOpen(N, Path, omInput);
  Eq('LOF', VBLOF(N), 40);
  VBLineInput(N, S);
  Eq('Line Input # 1', S, 'Hello 42 ');
  VBLineInput(N, S);
  Eq('Line Input # 2', S, 'a             b');
  VBLineInput(N, S);
  Eq('Line Input # 3', S, '');
  VBLineInput(N, S);
  Eq('Line Input # 4 (ANSI bytes back to Unicode)', S, #$2013#$E9);
  EqB('EOF before the last line', VBEOF(N), False);
  VBLineInput(N, S);
  Eq('Line Input # of a last line without CR LF', S, 'no end');
  EqB('EOF at the end', VBEOF(N), True);
  VBClose(N);

  VBOpen(N, Path, omBinary);
  VBGet(N, 31, By);
  Eq('Print # wrote the en dash as ANSI 150', By, 150);
  VBClose(N);

  VBOpen(N, Path, omAppend);
  VBPrint(N, ['appended']);
  VBClose(N);
  VBOpen(N, Path, omInput);
  I := 0;
  while not VBEOF(N) do
  begin
    VBLineInput(N, S);
    Inc(I);
  end;
  VBClose(N);
  Eq('lines after Append', I, 5);
  Eq('the appended line joins the open one', S, 'no endappended');

  Path := Scratch + 'write.txt';
  VBOpen(N, Path, omOutput);
  VBWrite(N, ['Hello, world', 42, 3.5, True, VD(2003, 1, 2), Null, -7]);
  VBWrite(N, ['x', VD(2003, 1, 2, 16, 5, 6)]);
  VBClose(N);
  VBOpen(N, Path, omBinary);
  S := VBInputStr(VBLOF(N), N);
  VBClose(N);
  Eq('what Write # writes', S,
    '"Hello, world",42,3.5,#TRUE#,#2003-01-02#,#NULL#,-7'#13#10'"x",#2003-01-02 16:05:06#'#13#10);
  VBOpen(N, Path, omInput);
  VBInput(N, S);
  Eq('Input # of a quoted string with a comma', S, 'Hello, world');
  VBInput(N, I);
  Eq('Input # of a Long', I, 42);
  VBInput(N, Dbl);
  EqF('Input # of a Double', Dbl, 3.5);
  VBInput(N, B);
  EqB('Input # of #TRUE#', B, True);
  VBInput(N, Dt);
  EqF('Input # of #2003-01-02#', Dt, D(2003, 1, 2));
  VBInput(N, V);
  EqB('Input # of #NULL# into a Variant', IsNull(V), True);
  VBInput(N, Si);
  Eq('Input # of -7 into an Integer', Si, -7);
  VBInput(N, V);
  EqV('Input # of "x" into a Variant', V, 'x');
  VBInput(N, V);
  EqV('Input # of a date and time into a Variant', V, VD(2003, 1, 2, 16, 5, 6));
  EqB('EOF after the last field', VBEOF(N), True);
  VBClose(N);

  Path := Scratch + 'data.bin';
  VBOpen(N, Path, omBinary);
  VBPut(N, 1, Integer(258));
  VBPut(N, 0, SmallInt(-2));
  VBPut(N, 0, 'AB');
  VBPut(N, 0, Double(1.5));
  Eq('LOF after Put #', VBLOF(N), 16);
  Eq('Seek after Put #', VBSeek(N), 17);
  Eq('Loc after Put #', VBLoc(N), 16);
  VBGet(N, 1, By);
  Eq('Put # of a Long is little-endian (byte 1)', By, 2);
  VBGet(N, 0, By);
  Eq('Put # of a Long is little-endian (byte 2)', By, 1);
  VBGet(N, 1, I);
  Eq('Get # of a Long', I, 258);
  VBGet(N, 0, Si);
  Eq('Get # of an Integer', Si, -2);
  S := '  ';
  VBGet(N, 0, S);
  Eq('Get # of a 2-char string reads 2 bytes', S, 'AB');
  VBGet(N, 0, Dbl);
  EqF('Get # of a Double', Dbl, 1.5);
  EqB('EOF after reading the last byte', VBEOF(N), False);
  VBGet(N, 0, By);
  EqB('EOF after a Get past the end', VBEOF(N), True);
  VBSeek(N, 5);
  VBGet(N, 0, Si);
  Eq('Get # after Seek 5', Si, -2);
  VBPut(N, 20, Variant('xyz'));
  V := Empty;
  VBGet(N, 20, V);
  EqV('Put #/Get # of a Variant string', V, 'xyz');
  Eq('a Variant string is VarType, length, bytes', VBLOF(N), 19 + 2 + 2 + 3);
  VBClose(N);

  Path := Scratch + 'data.rnd';
  VBOpen(N, Path, omRandom, oaReadWrite, olShared, 10);
  VBPut(N, 2, 'hey');
  Eq('LOF after Put # of record 2 (Len = 10)', VBLOF(N), 20);
  VBPut(N, 1, Integer(7));
  VBPutFixed(N, 3, 'ab', 5);
  S := '';
  VBGet(N, 2, S);
  Eq('Get # of a variable-length string in Random mode', S, 'hey');
  VBGet(N, 1, I);
  Eq('Get # of record 1', I, 7);
  Eq('Loc in Random mode: the last record', VBLoc(N), 1);
  VBGetFixed(N, 3, S, 5);
  Eq('Get # of a String * 5', S, 'ab   ');
  Eq('FileAttr(n, 1) in Random mode', FileAttr(N, 1), omRandom);
  VBClose(N);
  VBOpen(N, Path, omBinary);
  VBGet(N, 11, Si);
  Eq('Random mode writes a string''s length first', Si, 3);
  VBClose(N);

  N := FreeFile;
  VBOpen(N, Scratch + 'one.txt', omOutput);
  M := FreeFile;
  VBOpen(M, Scratch + 'two.txt', omOutput);
  Eq('FreeFile numbering goes on', M, N + 1);
  VBClose([N, M]);
  Eq('FreeFile after Close #n, #m', FreeFile, N);
  VBOpen(N, Scratch + 'one.txt', omAppend);
  VBClose;
  Eq('FreeFile after Close', FreeFile, 1);

  // The file system
  MkDir(Scratch + 'sub');
  EqB('GetAttr of a folder has vbDirectory', (GetAttr(Scratch + 'sub') and vbDirectory) <> 0, True);
  FileCopy(Scratch + 'one.txt', Scratch + 'sub' + PathDelim + 'Copy.TXT');
  FileCopy(Scratch + 'one.txt', Scratch + 'sub' + PathDelim + 'b.txt');
  FileCopy(Scratch + 'one.txt', Scratch + 'sub' + PathDelim + 'a.dat');
  Names := Dir(Scratch + 'sub' + PathDelim + '*.txt');
  S := Dir;
  while S <> '' do
  begin
    Names := Names + ',' + S;
    S := Dir;
  end;
  Eq('Dir("sub/*.txt") and Dir()', Names, 'b.txt,Copy.TXT');
  Eq('Dir of a missing file', Dir(Scratch + 'nothing.*'), '');
  Eq('Dir("sub/", vbDirectory) lists . and ..', Dir(Scratch + 'sub' + PathDelim, vbDirectory), '.');
  NameFile(Scratch + 'sub' + PathDelim + 'a.dat', Scratch + 'sub' + PathDelim + 'c.dat');
  Eq('Name ... As ...', Dir(Scratch + 'sub' + PathDelim + '*.dat'), 'c.dat');
  SetAttr(Scratch + 'sub' + PathDelim + 'c.dat', vbReadOnly);
  EqB('SetAttr vbReadOnly', (GetAttr(Scratch + 'sub' + PathDelim + 'c.dat') and vbReadOnly) <> 0, True);
  SetAttr(Scratch + 'sub' + PathDelim + 'c.dat', vbNormal);
  EqB('SetAttr vbNormal', (GetAttr(Scratch + 'sub' + PathDelim + 'c.dat') and vbReadOnly) <> 0, False);
  Kill(Scratch + 'sub' + PathDelim + '*.txt');
  Eq('Kill "sub/*.txt"', Dir(Scratch + 'sub' + PathDelim + '*.*'), 'c.dat');
  Kill(Scratch + 'sub' + PathDelim + 'c.dat');
  RmDir(Scratch + 'sub');
  EqB('RmDir', DirectoryExists(Scratch + 'sub'), False);
  EqB('FileDateTime is today', System.Abs(FileDateTime(Scratch + 'one.txt') - Now) < 1, True);
  ChDir(Scratch);
  Eq('CurDir after ChDir', IncludeTrailingPathDelimiter(CurDir), Scratch);
end;

begin
  Checks := 0;
  Failures := 0;
  if ParamCount < 1 then
  begin
    WriteLn('usage: runtime_test SCRATCH-FOLDER');
    Halt(2);
  end;
  Scratch := IncludeTrailingPathDelimiter(ExpandFileName(ParamStr(1)));
  // Rnd first: its expected values are those of a fresh program.
  TestMath;
  TestStrings;
  TestConversions;
  TestDates;
  TestFormat;
  TestInformation;
  TestInteraction;
  TestErr;
  TestCollection;
  TestDictionary;
  TestDebug;
  // Before TestFiles: one row checks Dir() before any Dir(path).
  TestErrors;
  TestFiles;
  if Failures > 0 then
  begin
    WriteLn(Failures, ' of ', Checks, ' checks failed');
    Halt(1);
  end;
  WriteLn(Checks, ' checks passed');
end.
