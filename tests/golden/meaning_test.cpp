// Expressions keep in Delphi the value they had in VB: VB's precedence, the
// parentheses Delphi needs, "&" as text, run-time names that differ, literal
// values and call arguments. Each case converts one statement in a routine
// and looks for the expected line in the unit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/Driver.h"

namespace kestrel {
namespace {

// Module-level declarations placed before every case's routine. Their parameter lists drive the
// CallArguments expectations: Pick's Optional b defaults to 7, so "Pick(1, zz:=2)" expects "Pick(
// 1, 7, zz := 2 )", and Bump's ByRef Optional k = 1 makes a bare "Bump" expect a temporary set to
// 1.
const char kModuleDecls[] =
    "Private Declare Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" "
    "(Destination As Any, Source As Any, ByVal Length As Long)\n"
    "Private Declare Function SendMessage Lib \"user32\" Alias \"SendMessageA\" "
    "(ByVal hWnd As Long, ByVal wMsg As Long, ByVal wParam As Long, ByVal lParam As Long) As Long\n"
    "Private Function Pick(ByVal a As Long, Optional ByVal b As Long = 7) As Long\n"
    "End Function\n"
    "Private Sub Take(Optional ByVal o As Object, Optional ByVal v As Variant, "
    "Optional ByVal c As Collection)\n"
    "End Sub\n"
    "Private Sub Bump(Optional ByRef k As Long = 1)\n"
    "k = k + 1\n"
    "End Sub\n";

// One local per VB type the cases use, and the expected Delphi depends on these types: "s = s & b"
// expects IntToStr( b ) because b is a Long, and d, a Double, takes CStr( d ).
const char kLocals[] =
    "Dim a As String, b As Long, c As Long, g As Double, t As Double, x As Double\n"
    "Dim n As Long, p As Boolean, o As Object, s As String, v As Variant, d As Double\n"
    "Dim ptr As Long, f As Single, dt As Date, cy As Currency, i As Integer, by As Byte\n";

// The unit's lines, without indentation.
std::vector<std::string> UnitLines(const std::string& statements) {
  // The case's statements go between the locals and "End Sub". The "\n" before End Sub ends the
  // last statement when the case text has none, and it lets multi-line cases such as With blocks
  // sit inside the routine.
  const std::string text =
      std::string(kModuleDecls) + "Sub S()\n" + kLocals + statements + "\nEnd Sub\n";
  TConversionResult result = ConvertText("M.bas", text);
  // A non-empty report fails the case without stopping it, so the lines are still returned and
  // Check can also name the missing line. The statements are streamed in to identify the case.
  EXPECT_EQ(result.Report, "") << statements;
  std::vector<std::string> lines;
  // Splits the unit at each CR LF. A last piece without CR LF still becomes a line. A unit ending
  // in CR LF adds no empty line, because start then equals the size and the loop stops.
  size_t start = 0;
  while (start < result.Unit.size()) {
    size_t end = result.Unit.find("\r\n", start);
    if (end == std::string::npos) end = result.Unit.size();
    std::string line = result.Unit.substr(start, end - start);
    // Drops leading spaces only. On a line of nothing but spaces, find_first_not_of gives npos and
    // erase(0, npos) leaves the line empty.
    line.erase(0, line.find_first_not_of(' '));
    lines.push_back(line);
    start = end + 2;
  }
  return lines;
}

// One case: the VB source for the routine body, and the single Delphi line, leading spaces
// removed, that the unit must contain.
struct MeaningCase {
  const char* vb;
  const char* delphi;
};

// Passes only when some whole unit line equals the expected text. A line that merely contains it
// does not count, so spacing inside parentheses and the trailing ";" are part of each expectation.
void Check(const MeaningCase& c) {
  std::vector<std::string> lines = UnitLines(c.vb);
  bool found = false;
  for (const std::string& line : lines) found = found || line == c.delphi;
  std::string body;  // the routine's statements, for the failure message
  // body restarts at every line that is exactly "begin", so the message shows only the lines after
  // the last such line rather than the whole unit.
  for (const std::string& line : lines) body = line == "begin" ? "" : body + line + "\n";
  EXPECT_TRUE(found) << c.vb << "\nexpected the line: " << c.delphi << "\nin:\n" << body;
}

// Checks are non-fatal, so every failing case is reported. VB binds * tighter than Mod, while
// Delphi puts mod and * on one level read left to right, so "b Mod c * n" needs "b mod ( c * n )".
// An exponent of 2 becomes sqr, and any other exponent becomes Power.
TEST(Meaning, ExamplesOfTheIssue) {
  const MeaningCase cases[] = {
      {"x = 4 * 2 ^ 3", "x := 4 * Power( 2, 3 );"},
      {"x = g * t ^ 2", "x := g * sqr( t );"},
      {"x = 0.5 * g * t ^ 2", "x := 0.5 * g * sqr( t );"},
      {"x = -g ^ 2", "x := -sqr( g );"},
      {"x = (g + t) ^ 2", "x := sqr( g + t );"},
      {"s = a & b + c", "s := a + IntToStr( b + c );"},
      {"s = s & a", "s := s + a;"},
      {"n = b Mod c * n", "n := b mod ( c * n );"},
      {"n = b \\ c * n", "n := b div ( c * n );"},
      {"p = Not b = c", "p := not ( b = c );"},
      {"If Not o Is Nothing Then n = 1", "if not ( o = nil )"},
      {"p = p Or p And p", "p := p or p and p;"},
      {"p = p Xor p Or p", "p := p xor ( p or p );"},
      {"n = b Or c + n", "n := b or ( c + n );"},
      {"p = Not Not p", "p := not not p;"},
      {"d = Sqr(x)", "d := Sqrt( x );"},
      {"n = &H8000", "n := smallint( $00008000 );"},
      {"CopyMemory n, ByVal ptr, 4", "CopyMemory( n, Pointer( ptr )^, 4 );"},
      {"n = 16 And 16 + 8", "n := 16 and ( 16 + 8 );"},
      {"s = \"Sum: \" & b + c", "s := 'Sum: ' + IntToStr( b + c );"},
      {"s = v & \"-\" & 5", "s := ConcatText( v ) + '-' + IntToStr( 5 );"},
      {"d = Sqr(2#)", "d := Sqrt( 2.0 );"},
      {"n = Len(Trim$(s))", "n := length( Trim( s ) );"},
      {"d = 4294967296#", "d := 4294967296.0;"},
      {"n = &HFFFF", "n := smallint( $0000FFFF );"},
      {"n = &HFFFFFFFF", "n := longint( $FFFFFFFF );"},
      {"o.Open \"f\", Mode:=3", "o.Open( 'f', Mode := 3 );"},
      {"With o\nFoo .x, .y\nEnd With", "Foo( x, y );"},
  };
  for (const MeaningCase& c : cases) Check(c);
}

// VB's ^ groups from the left, so "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2, giving sqr( Power( 2, 3 ) ), while
// "2 ^ 2 ^ 3" gives Power( sqr( 2 ), 3 ). "b Mod c + n" needs no parentheses because + binds
// looser than mod in both languages. Eqv and Imp are spelled with not, xor and or.
TEST(Meaning, PrecedenceAndParentheses) {
  const MeaningCase cases[] = {
      {"x = 2 ^ 3 ^ 2", "x := sqr( Power( 2, 3 ) );"},
      {"x = 2 ^ 2 ^ 3", "x := Power( sqr( 2 ), 3 );"},
      {"x = 2 ^ -n", "x := Power( 2, -n );"},
      {"x = g * -t", "x := g * -t;"},
      {"x = - -g", "x := -( -g );"},
      {"x = -(g * t)", "x := -( g * t );"},
      {"x = g - (t - d)", "x := g - ( t - d );"},
      {"x = g - t - d", "x := g - t - d;"},
      {"p = Not b + c = n", "p := not ( b + c = n );"},
      {"p = b = c Or Not p And n > 0", "p := ( b = c ) or not p and ( n > 0 );"},
      {"p = p Eqv p Or p", "p := not ( p xor ( p or p ) );"},
      {"p = p Imp p Xor p", "p := ( not p ) or ( p xor p );"},
      {"p = TypeOf o Is Collection And p", "p := ( o is Collection ) and p;"},
      {"n = b Mod c + n", "n := b mod c + n;"},
      {"x = x / LenB(s)", "x := x / ( length( s ) * 2 );"},
  };
  for (const MeaningCase& c : cases) Check(c);
}

// Each operand of "&" becomes text according to its declared type. Long, Integer and Byte take
// IntToStr, Single takes SingleText, and Double, Date and Currency take CStr. Boolean takes
// BoolToStr with True, and Variant takes ConcatText. String operands and an object's member stay
// as they are.
TEST(Meaning, ConcatenationConvertsKnownTypesToText) {
  const MeaningCase cases[] = {
      {"s = s & b", "s := s + IntToStr( b );"},
      {"s = i & by", "s := IntToStr( i ) + IntToStr( by );"},
      {"s = s & f & d", "s := s + SingleText( f ) + CStr( d );"},
      {"s = s & p", "s := s + BoolToStr( p, True );"},
      {"s = s & (b = c)", "s := s + BoolToStr( ( b = c ), True );"},
      {"s = s & dt & cy & v", "s := s + CStr( dt ) + CStr( cy ) + ConcatText( v );"},
      {"s = s & Trim$(s) & o.Name", "s := s + Trim( s ) + o.Name;"},
      {"s = s & (s & s)", "s := s + ( s + s );"},
      {"s = s & b & c", "s := s + IntToStr( b ) + IntToStr( c );"},
      {"v = v & v & v", "v := ConcatText( v ) + ConcatText( v ) + ConcatText( v );"},
  };
  for (const MeaningCase& c : cases) Check(c);
}

// Len maps by its argument's type: String, Variant and an object member take length, while a Long
// takes sizeof.
TEST(Meaning, RuntimeNamesThatDiffer) {
  const MeaningCase cases[] = {
      {"d = SQR(x) + sqr(2)", "d := Sqrt( x ) + Sqrt( 2 );"},
      {"n = Len(s) + Len(v) + Len(b) + Len(o.Text)",
       "n := length( s ) + length( v ) + sizeof( b ) + length( o.Text );"},
      {"n = LenB(o.Text)", "n := length( o.Text ) * 2;"},
      // True is -1 in VB, and so is the number a Boolean converts to.
      {"n = CLng(p) + CInt(True)", "n := -ord( p ) + -ord( true );"},
  };
  for (const MeaningCase& c : cases) Check(c);
  // The 64-bit conversions are casts, and the type they give decides "&".
  const MeaningCase wide[] = {
      {"s = s & CLngPtr(n)", "s := s + IntToStr( NativeInt( n ) );"},
      {"s = s & clnglng(f) * f", "s := s + CStr( Int64( f ) * f );"},
  };
  for (const MeaningCase& c : wide) Check(c);
  // A routine of the module named Sqr is called as it is.
  TConversionResult own = ConvertText("M.bas",
                                      "Function Sqr(ByVal v As Double) As Double\nEnd Function\n"
                                      "Sub S()\nDim d As Double\nd = Sqr(2)\nEnd Sub\n");
  // This text has its own Sqr and none of kModuleDecls, so it is converted directly. The search is
  // for a substring, so the line may carry any indentation.
  EXPECT_NE(own.Unit.find("d := Sqr( 2 );"), std::string::npos) << own.Unit;
}

// Literals keep their exact value and type. "&HFFFF&", with the & suffix, needs no cast, while the
// unsuffixed "&HFFFF" is wrapped in smallint. A Double is written with every digit, and one with
// no fraction gets ".0".
TEST(Meaning, LiteralsKeepTheirValue) {
  const MeaningCase cases[] = {
      {"d = -2147483648#", "d := -2147483648.0;"},
      {"d = 2147483648", "d := 2147483648.0;"},
      {"d = 4294967296! + 1@", "d := 4294967296.0 + 1.0;"},
      // A Double in a Variant stays a Double; every digit is kept.
      {"v = 2#", "v := 2.0;"},
      {"d = 2.718281828459045", "d := 2.718281828459045;"},
      {"d = 0.1", "d := 0.1;"},
      {"d = 1E+300", "d := 1E300;"},
      // A date is the date it is; in a constant, its number.
      {"dt = #12/25/2008 10:30:00 PM#",
       "dt := ComposeDateTime( EncodeDate( 2008, 12, 25 ), EncodeTime( 22, 30, 0, 0 ) );"},
      {"dt = #13:45#", "dt := EncodeTime( 13, 45, 0, 0 );"},
      {"dt = #1/2/99#", "dt := EncodeDate( 1999, 1, 2 );"},
      {"Const D As Date = #1/2/2003#", "D : TDateTime = 37623{1/2/2003}; "},
      {"n = 2147483647", "n := 2147483647;"},
      {"n = &HFFFF&", "n := $0000FFFF;"},
      {"n = &H7FFF + &H10000", "n := $00007FFF + $00010000;"},
      {"n = &H80000000&", "n := longint( $80000000 );"},
      {"n = &O177777", "n := smallint( 65535 );"},
      {"n = &O37777777777", "n := -1;"},
      {"s = s & &HFFFF", "s := s + IntToStr( smallint( $0000FFFF ) );"},
  };
  for (const MeaningCase& c : cases) Check(c);
}

// Poke is declared nowhere in the module, yet ByVal still turns its argument into a dereferenced
// pointer. A String under ByVal goes through PAnsiChar( AnsiString( s ) )^. Named arguments are
// put into parameter order, so "Pick(b:=2, a:=1)" gives "Pick( 1, 2 )". The two Bump cases convert
// the same statement separately, one checking the call and one the temporary.
TEST(Meaning, CallArguments) {
  const MeaningCase cases[] = {
      {"CopyMemory ByVal s, ByVal 0&, 4",
       "CopyMemory( PAnsiChar( AnsiString( s ) )^, Pointer( 0 )^, 4 );"},
      {"Poke ByVal ptr, ByVal s", "Poke( Pointer( ptr )^, PAnsiChar( AnsiString( s ) )^ );"},
      {"Poke ByVal (ptr + 4)", "Poke( Pointer( ptr + 4 )^ );"},
      // ByVal before an argument of a by-value parameter changes nothing.
      {"n = SendMessage(0, 1, 0, ByVal 0&)", "n := SendMessage( 0, 1, 0, 0 );"},
      {"Poke ByRef ptr", "Poke( ptr );"},
      {"o.Add 1, Key:=s", "o.Add( 1, Key := s );"},
      {"n = Pick(1, zz:=2)", "n := Pick( 1, 7, zz := 2 );"},
      {"n = Pick(b:=2, a:=1)", "n := Pick( 1, 2 );"},
      // Left out where Delphi has no default: VB's missing values.
      {"Take", "Take( Unassigned, Missing, nil );"},
      {"Take , 1", "Take( Unassigned, 1, nil );"},
      // A var parameter left out gets a temporary holding its default.
      {"Bump", "Bump( tmp1 );"},
      {"Bump", "tmp1 := 1;"},
      {"n = Pick(1)", "n := Pick( 1 );"},
      {"With o\n.Add .Count, \"k\"\nEnd With", "Add( Count, 'k' );"},
      {"With o\no.Item .Count\nEnd With", "o.Item( Count );"},
      {"With o\n.Item(1).Visible = .Count\nEnd With", "Item( 1 ).Visible := Count;"},
  };
  for (const MeaningCase& c : cases) Check(c);
}

// VB's run-time library goes to the run-time unit: names without "$" or
// "VBA.", its classes, the arguments its routines take by name or leave out,
// and the statements and conversions whose Delphi forms mean something else.
TEST(Meaning, RuntimeUnitCalls) {
  // Skipped arguments take the run-time unit's defaults, so Compare:=vbTextCompare lands sixth
  // with 1 and -1 filled before it. For Debug.Print, the second argument holds the separators
  // written: "s; b, \"x\"" gives ';,', but with only ";" between items, as in "s; b", it is left
  // out.
  const MeaningCase cases[] = {
      {"s = Left$(s, 2) & VBA.Right$(s, 1) & VBA.vbCrLf",
       "s := Left( s, 2 ) + Right( s, 1 ) + vbCrLf;"},
      {"s = UCase$(Error$) & Chr$(150)", "s := UCase( Error ) + Chr( 150 );"},
      {"n = VBA.Len(s)", "n := Len( s );"},
      {"s = Time$", "s := Format( Time, 'hh:mm:ss' );"},
      // A left-out argument is the unit's default; named ones find their place.
      {"MsgBox s, , \"T\"", "MsgBox( s, vbOKOnly, 'T' );"},
      {"s = Replace(s, \"a\", \"b\", Compare:=vbTextCompare)",
       "s := Replace( s, 'a', 'b', 1, -1, vbTextCompare );"},
      {"Err.Raise Number:=5, Description:=\"bad\"", "Err.&Raise( 5, '', 'bad' );"},
      {"Err.Raise vbObjectError + 1, , s", "Err.&Raise( vbObjectError + 1, '', s );"},
      {"v = Choose(n, \"a\", \"b\")", "v := Choose( n, ['a', 'b'] );"},
      {"v = Switch(p, 1, True, 2)", "v := Switch( [p, 1, true, 2] );"},
      {"s = Format$(d, Format:=\"0.00\")", "s := Format( d, '0.00' );"},
      // "&" turns what the library returns into text, by VB's type for it.
      {"s = s & InStr(s, \"a\") & IsNumeric(s) & Timer & IIf(p, 1, 2) & Left$(s, 1) & Mid(s, 2)",
       "s := s + IntToStr( InStr( s, 'a' ) ) + BoolToStr( IsNumeric( s ), True ) + "
       "SingleText( Timer ) + ConcatText( IIf( p, 1, 2 ) ) + Left( s, 1 ) + Mid( s, 2 );"},
      {"s = VBA.Len(s) & VBA.Trim$(s)", "s := IntToStr( Len( s ) ) + Trim( s );"},
      // Names the run-time unit gives otherwise, and a ParamArray.
      {"s = VBA.String$(3, \"x\")", "s := StrFill( 3, 'x' );"},
      {"v = VBA.Array(1, 2)", "v := ArrayOf( [1, 2] );"},
      {"v = CallByName(o, \"Add\", VbMethod, 1, s)",
       "v := CallByName( o, 'Add', VbMethod, [1, s] );"},
      // A name the run-time unit lacks keeps its place, and its name.
      {"s = Replace(s, \"a\", \"b\", Bogus:=1)", "s := Replace( s, 'a', 'b', Bogus := 1 );"},
      // The statement and the conversions whose Delphi forms mean otherwise.
      {"Mid(s, 2, 1) = \"xyz\"", "MidAssign( s, 2, 1, 'xyz' );"},
      {"Mid$(s, 2) = a", "MidAssign( s, 2, a );"},
      {"n = CLng(\"&H1F\") + CInt(s)", "n := CLng( '&H1F' ) + CInt( s );"},
      {"d = CDbl(s) + CSng(s)", "d := CDbl( s ) + CSng( s );"},
      // Debug.Print: the items, then the separator after each.
      {"Debug.Print", "Debug.Print;"},
      {"Debug.Print s", "Debug.Print( [s] );"},
      {"Debug.Print s; b", "Debug.Print( [s, b] );"},
      {"Debug.Print s; b, \"x\"", "Debug.Print( [s, b, 'x'], ';,' );"},
      {"Debug.Print s;", "Debug.Print( [s], ';' );"},
      {"Debug.Print s,", "Debug.Print( [s], ',' );"},
      {"Debug.Print , s", "Debug.Print( ['', s], ',' );"},
      {"Debug.Print s,, b", "Debug.Print( [s, '', b], ',,' );"},
      {"Debug.Print Tab(5); s; Spc(2); Tab", "Debug.Print( [Tab( 5 ), s, Spc( 2 ), Tab] );"},
  };
  for (const MeaningCase& c : cases) Check(c);
}

// New of Collection or Scripting.Dictionary, qualified or not, becomes Create on the run-time
// unit's class.
TEST(Meaning, RuntimeClasses) {
  const MeaningCase cases[] = {
      {"Set o = New Collection", "o := Collection.Create;"},
      {"Set o = New Scripting.Dictionary", "o := Dictionary.Create;"},
      {"Set o = New VBA.Collection", "o := Collection.Create;"},
  };
  for (const MeaningCase& c : cases) Check(c);
  // Converted directly to check declarations and indexing. The default-member calls c(1) and
  // d("k"), and .Item(...), become square-bracket indexing. The unit has an initialization line,
  // and the module-level As New variable m gets Collection.Create.
  TConversionResult result =
      ConvertText("M.bas",
                  "Private m As New Collection\n"
                  "Sub S()\n"
                  "Dim c As New VBA.Collection, d As Scripting.Dictionary, v As Variant\n"
                  "Dim r As VBA.VbMsgBoxResult\n"
                  "Set d = New Dictionary\n"
                  "c.Add Item:=1, Key:=\"a\"\n"
                  "c.Add 2, , 1\n"
                  "d.Add Key:=\"k\", Item:=c(1)\n"
                  "v = d(\"k\") + d.Item(\"k\") + c.Item(1)\n"
                  "End Sub\n");
  // Each text is searched with "\r\n" appended, so it must end a line but may follow indentation.
  // The trailing space in declarations like "c : Collection; " is therefore part of the
  // expectation.
  for (const char* line :
       {"m : Collection; ", "r : VbMsgBoxResult; ", "c : Collection; ", "d : Dictionary; ",
        "c := Collection.Create;", "c.Add( 1, 'a' );", "c.Add( 2, Missing, 1 );",
        "d.Add( 'k', c[1] );", "v := d['k'] + d.Item['k'] + c.Item[1];", "initialization",
        "m := Collection.Create;"})
    EXPECT_NE(result.Unit.find(std::string(line) + "\r\n"), std::string::npos) << line << "\n"
                                                                               << result.Unit;
  // A class of the project named like the run-time unit's is the project's.
  TProjectResult own = ConvertTexts(
      {{"Collection.cls",
        "Attribute VB_Name = \"Collection\"\nPrivate n As Long\nPublic Sub Add(ByVal v As Long, "
        "Optional ByVal Tag As String)\nEnd Sub\n"},
       {"M.bas", "Sub S()\nDim c As New Collection\nc.Add 1, Tag:=\"k\"\nEnd Sub\n"}});
  // Modules[1] is indexed below, so a wrong module count stops the test here.
  ASSERT_EQ(own.Modules.size(), 2u);
  // The project's class is written as TCollection, and Tag:="k" is placed by that class's own Add
  // parameter list.
  for (const char* line : {"c : TCollection; ", "c := TCollection.Create;", "c.Add( 1, 'k' );"})
    EXPECT_NE(own.Modules[1].Unit.find(std::string(line) + "\r\n"), std::string::npos)
        << line << "\n"
        << own.Modules[1].Unit;
}

}  // namespace
}  // namespace kestrel
