/*
 * Tests that the converter turns hand-built module trees into complete unit text. Each test fills
 * a standard or class module, converts it through the fixture's Std or Cls helper, and compares
 * the whole output with an expected unit built from L lines, Head and Intf. The cases cover where
 * declarations land by visibility, how property accessors and event members are ordered, how a
 * routine's local declarations are split into sections, and reusing one converter after a stream
 * failure, driven by FailingBuf.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <streambuf>
#include <string>

#include "base/vbError.h"
#include "codegen/vbDelphiConverter.h"
#include "tests/codegen/converter_test_support.h"

namespace kestrel {

using enum TvbNameTemplate;
using enum TvbPropertyKind;
using enum TvbOperator;
using enum TvbNodeFlag;
using enum TvbParamFlag;
namespace {

using converter_test::AddRoutine;
using converter_test::Int;
using converter_test::L;
using converter_test::Named;
using converter_test::NewRoutine;
using converter_test::Param;

// The unit line, the compiler mode and the disclaimer that open every unit.
std::string Head(const std::string& unit) {
  // Each L call yields one output line. The converter output starts with "unit X;\r\n\r\n" and
  // equals Head + Intf + "implementation" + "" + "end." for an empty module, so L("unit X;") +
  // L("") must produce exactly that text, with CRLF line ends.
  return L("unit " + unit + ";") + L("") + L("{$IFDEF FPC}{$MODE DELPHIUNICODE}{$ENDIF}") +
         L("{$B+}") + L("") + L("// DISCLAIMER!") +
         L("// ==================================================================") +
         L("// This source code has been automatically generated.") +
         L("// It still requires extensive manual fixing, debugging and testing.") +
         L("// IT IS NOT GUARANTEED TO COMPILE") +
         L("// AND MUCH LESS TO BEHAVE EXACTLY LIKE THE ORIGINAL SOURCE CODE.") +
         L("// Use it at your sole risk and discretion.") + L("//") + L("");
}

// The interface line and the library units every unit uses.
std::string Intf() {
  // Every expected unit uses this same block, whatever it declares, so the uses list here does not
  // vary with the module's contents.
  return L("interface") + L("") + L("  uses") +
         L("    SysUtils, Classes, Variants, Math, StrUtils, DateUtils, Types, VBRuntime;") + L("");
}

// gtest builds a fresh fixture for each test, so a template changed in options_ during one test
// does not carry into the next.
class ConverterUnitTest : public ::testing::Test {
 protected:
  // A new converter is built over options_ on each call, so any option set before the call applies
  // to that conversion.
  std::string Std(TvbModuleDef& module) {
    std::ostringstream out;
    TvbDelphiConverter(&options_).ConvertStdModule(&module, out);
    return out.str();
  }
  // Class modules go through ConvertClassModule, which also writes a class type block with private
  // and public sections.
  std::string Cls(TvbModuleDef& module) {
    std::ostringstream out;
    TvbDelphiConverter(&options_).ConvertClassModule(&module, out);
    return out.str();
  }

  TvbOptions options_;
};

// With nothing declared, the unit has no const, type or var sections at all: just the uses block
// and an empty implementation.
TEST_F(ConverterUnitTest, EmptyStandardModule) {
  TvbStdModuleDef module("Module1", nullptr);
  EXPECT_EQ(Std(module), Head("Module1") + Intf() + L("implementation") + L("") + L("end."));
}

TEST_F(ConverterUnitTest, EmptyClassModuleTakesUnitAndClassNameFromTheFile) {
  TvbClassModuleDef module("Shapes", nullptr);
  module.DelphiName = "TShapes";  // as the driver sets it
  // The unit is named from the module name "Shapes", while the class is declared under DelphiName.
  // The class and its empty private and public sections are written even when the module has no
  // members.
  EXPECT_EQ(Cls(module), Head("Shapes") + Intf() + L("  type") + L("    TShapes =") +
                             L("      class") + L("        private") + L("        public") +
                             L("      end;") + L("") + L("implementation") + L("") + L("end."));

  // The expected line shows %n replaced by the module name, giving "uShapes". Only the unit line
  // is checked, so the class name is not tested here.
  options_.Templates[ntClassUnit] = "u%n";
  EXPECT_TRUE(Cls(module).starts_with("unit uShapes;\r\n\r\n"));
}

// Every kind of declaration lands in its section: public ones in the
// interface, private ones in the implementation, routines in full only there.
TEST_F(ConverterUnitTest, StandardModuleSectionsByVisibility) {
  TvbStdModuleDef module("Geometry", nullptr);

  // A public constant with a type becomes the typed constant "Pi : double = 3;". Its line comment
  // follows after two spaces and "//".
  auto pi = New<TvbConstDef>(nfPublic, Int(3), vbDoubleType, "Pi");
  pi->SetLineComment("circle");
  module.AddConst(pi);
  // With no type, the private constant is written untyped as "Secret = 7;" and only in the
  // implementation.
  auto secret = New<TvbConstDef>(nfPrivate, Int(7), nullptr, "Secret");
  module.AddConst(secret);

  // Leading comments go above the enum, end comments go inside before the closing parenthesis, and
  // the end line comment follows ");".
  auto color = New<TvbEnumDef>(module.Scope, "Color", nfPublic);
  color->SetComments({" colours"});
  color->SetEndComments({" more later"});
  color->SetEndLineComment("end enum");
  color->AddMember(New<TvbConstDef>(nullptr, nullptr, vbLongType, "Red"));
  // Only a member with a value gets "= 5". Red and Blue are written bare, and every member but the
  // last ends with a comma.
  auto green = New<TvbConstDef>(nullptr, Int(5), vbLongType, "Green");
  green->SetLineComment("g");
  color->AddMember(green);
  color->AddMember(New<TvbConstDef>(nullptr, nullptr, vbLongType, "Blue"));
  module.AddEnum(color);

  auto point = New<TvbRecordDef>(module.Scope, "Point", nfPublic);
  point->DelphiName = "TPoint";  // the record is still declared under its own name
  // A Boolean field inside a packed record becomes wordbool, while a Boolean parameter elsewhere,
  // like Helper's k, stays boolean.
  point->AddMember(New<TvbVarDef>(nullptr, vbLongType, "X"));
  point->AddMember(New<TvbVarDef>(nullptr, vbBooleanType, "Visible"));
  module.AddRecord(point);
  auto hidden = New<TvbRecordDef>(module.Scope, "Hidden", nfPrivate);
  hidden->AddMember(New<TvbVarDef>(nullptr, vbByteType, "A"));
  module.AddRecord(hidden);

  // A variable of the record type names it by its VB name "Point", matching the record's
  // declaration under its own name.
  auto origin = New<TvbVarDef>(nfPublic, Named("Point"), "Origin");
  origin->SetComments({" the origin"});
  module.AddVar(origin);
  // Integer maps to smallint and Long to longint. This private variable appears only in the
  // implementation's var section.
  auto counter = New<TvbVarDef>(nfPrivate, vbIntegerType, "Counter");
  counter->SetLineComment("count");
  module.AddVar(counter);
  // Neither Public nor Private: written nowhere.
  module.AddVar(New<TvbVarDef>(nullptr, vbIntegerType, "Orphan"));

  // In the interface, the optional Integer parameter gets the default "= 0". The leading and line
  // comments are kept only on that declaration.
  TvbFunctionDef* draw = AddRoutine(module, nfPublic, "Draw");
  draw->SetComments({" draws"});
  draw->SetLineComment("entry");
  draw->AddParam(Param(pfByVal | pfOptional, "n", vbIntegerType));
  // A private function is written once, in the implementation, with its comments and the optional
  // Boolean's default "= false".
  TvbFunctionDef* helper = AddRoutine(module, nfPrivate, "Helper", vbLongType);
  helper->SetComments({" helps"});
  helper->SetLineComment("inner");
  helper->AddParam(Param(pfByVal | pfOptional, "k", vbBooleanType));

  // An empty alias gives no "name" clause. Every DLL routine here is declared stdcall and external
  // with the library name quoted.
  module.AddDeclare(
      New<TvbDllFunctionDef>(nfPublic, "GetTickCount", "kernel32", "", nullptr, vbLongType));
  // The alias "SleepEx" adds "name 'SleepEx'". Being private, the declaration goes to the
  // implementation, before the routine bodies.
  auto sleep = New<TvbDllFunctionDef>(nfPrivate, "Sleep", "kernel32", "SleepEx", nullptr, nullptr);
  sleep->AddParam(Param(pfByVal, "ms", vbLongType));
  sleep->SetLineComment("wait");
  module.AddDeclare(sleep);

  // Module end comments close the interface section, just before "implementation".
  module.SetEndComments({" end of module"});

  EXPECT_EQ(Std(module),
            Head("Geometry") + Intf() + L("  const") + L("    Pi : double = 3;  //circle") + L("") +
                L("  type") + L("    // colours") + L("    Color = (") + L("      Red, ") +
                L("      Green = 5,  //g") + L("      Blue") + L("      // more later") +
                L("      ); //end enum") + L("") + L("    Point = ") + L("      packed record") +
                L("        X : longint; ") + L("        Visible : wordbool; ") + L("      end;") +
                L("") + L("  var") + L("    // the origin") + L("    Origin : Point; ") + L("") +
                L("  // draws") + L("  procedure Draw( n : smallint = 0 ); //entry") + L("") +
                L("  function GetTickCount : longint; stdcall; external 'kernel32';") + L("") +
                L("  // end of module") + L("") + L("implementation") + L("") + L("  const") +
                L("    Secret = 7; ") + L("") + L("  type") + L("    Hidden = ") +
                L("      packed record") + L("        A : byte; ") + L("      end;") + L("") +
                L("  var") + L("    Counter : smallint;  //count") + L("") +
                L("  procedure Sleep( ms : longint ); stdcall; external 'kernel32' name "
                  "'SleepEx'; //wait") +
                L("") +
                // A public routine is written again without comments or defaults...
                L("  procedure Draw( n : smallint );") + L("    begin") + L("    end;") + L("") +
                // ...a private one only here, with both.
                L("  // helps") + L("  function Helper( k : boolean = false ) : longint; //inner") +
                // VB's result starts at 0; Delphi's is undefined until set.
                L("    begin") + L("      result := 0;") + L("    end;") + L("") + L("end."));
}

TEST_F(ConverterUnitTest, StandardModulePropertyAccessorsFollowTheRoutines) {
  TvbStdModuleDef module("Config", nullptr);
  AddRoutine(module, nfPrivate, "Check");
  // The getter is written under its DelphiName GetValue. A standard module gets no property line,
  // only the accessor routine.
  TvbFunctionDef* getter = AddRoutine(module, nfPublic, "Value", vbLongType, pkGet, "GetValue");
  getter->SetComments({" read"});
  // The private setter appears only in the implementation, with its "// store" comment. The public
  // getter's comment is written only in the interface.
  TvbFunctionDef* setter = AddRoutine(module, nfPrivate, "Value", nullptr, pkLet, "SetValue");
  setter->SetComments({" store"});
  setter->AddParam(Param(pfByVal, "v", vbLongType));
  // Reset is added after GetValue yet comes first in both sections. Plain routines keep their
  // order of addition and accessors come after them.
  AddRoutine(module, nfPublic, "Reset");
  // VB has no events in standard modules; one in the tree is not written.
  module.AddEvent(New<TvbEventDef>("Changed", nullptr));

  EXPECT_EQ(Std(module), Head("Config") + Intf() + L("  procedure Reset;") + L("  // read") +
                             L("  function GetValue : longint;") + L("") + L("implementation") +
                             L("") + L("  procedure Check;") + L("    begin") + L("    end;") +
                             L("") + L("  procedure Reset;") + L("    begin") + L("    end;") +
                             L("") + L("  function GetValue : longint;") + L("    begin") +
                             L("      result := 0;") + L("    end;") + L("") + L("  // store") +
                             L("  procedure SetValue( v : longint );") + L("    begin") +
                             L("    end;") + L("") + L("end."));
}

// Local constants and Static locals share one "const" section, then the
// ordinary locals, then the labels, each one level below the header.
TEST_F(ConverterUnitTest, RoutineBodyDeclarationSections) {
  // A ReDim-declared variable belongs to its ReDim statement, not the routine.
  auto redim_var =
      New<TvbVarDef>(nfImplicit,
                     TvbTypeImpl::CreateArray(vbLongType,
                                              [] {
                                                // Two bounds pairs, 0..3 and 0..4, make a
                                                // two-dimensional array. It is written as "array of
                                                // array of longint", with the bounds dropped.
                                                auto bounds = New<TvbList<TvbArrayBounds>>();
                                                bounds->Add(New<TvbArrayBounds>(Int(0), Int(3)));
                                                bounds->Add(New<TvbArrayBounds>(Int(0), Int(4)));
                                                return bounds;
                                              }()),
                     "arr");
  TvbStdModuleDef module("Work", nullptr);
  TvbFunctionDef* run = AddRoutine(module, nfPrivate, "Run");
  // The end line comment is written after the body's closing "end;".
  run->SetEndLineComment("done");
  // An untyped local constant leads the routine's const section as "Limit = 3;".
  auto limit = New<TvbConstDef>(nullptr, Int(3), nullptr, "Limit");
  run->AddConst(limit);
  // A Static String local becomes a writeable typed constant with initial value ''. It is wrapped
  // in WRITEABLECONST ON/OFF, with its comment above the ON directive. The line comment's leading
  // space is kept after "//".
  auto count = New<TvbVarDef>(nfStatic, vbStringType, "Count");
  count->DelphiName = "Count_";  // static locals are written under Name
  count->SetComments({" kept"});
  count->SetLineComment(" counter");
  run->AddVar(count);
  // A Dim local goes to the var section, which follows all the constants.
  auto i = New<TvbVarDef>(nfDim, vbLongType, "i");
  i->SetLineComment("idx");
  run->AddVar(i);
  // A Static of the record type is written as a writeable constant with no initial value, "Pt :
  // Point;".
  run->AddVar(New<TvbVarDef>(nfStatic, Named("Point"), "Pt"));
  // The nfImplicit array is listed with the ordinary locals, after i, in the order the locals were
  // added.
  run->AddVar(redim_var);
  // Labels are written comma-separated, the last one ending with ";".
  run->AddLabel(New<TvbLabelDef>("10"));
  run->AddLabel(New<TvbLabelDef>("Done"));

  EXPECT_EQ(Std(module),
            Head("Work") + Intf() + L("implementation") + L("") + L("  procedure Run;") +
                L("    const") + L("      Limit = 3; ") + L("      // kept") +
                L("      {$WRITEABLECONST ON}") + L("      Count : string = ''; // counter") +
                L("      {$WRITEABLECONST OFF}") + L("      {$WRITEABLECONST ON}") +
                L("      Pt : Point;") + L("      {$WRITEABLECONST OFF}") + L("    var") +
                L("      i : longint;  //idx") + L("      arr : array of array of longint; ") +
                L("    label") + L("      10,") + L("      Done;") + L("    begin") +
                L("    end; //done") + L("") + L("end."));
}

// A Static Variant cannot be a typed constant: it is a variable of the unit.
TEST_F(ConverterUnitTest, RoutineBodyWithOnlyStaticLocalsHasNoVarSection) {
  TvbStdModuleDef module("Work", nullptr);
  TvbFunctionDef* tick = AddRoutine(module, nfPrivate, "Tick");
  // A Static Boolean becomes a writeable constant initialised to false. Since Tick has no ordinary
  // locals, it gets no var section.
  tick->AddVar(New<TvbVarDef>(nfStatic, vbBooleanType, "Seen"));
  // A Static Variant becomes the unit-level variable "Last : olevariant", tagged "// Static in
  // Tick" and written before the routine.
  tick->AddVar(New<TvbVarDef>(nfStatic, vbVariantType, "Last"));
  EXPECT_EQ(Std(module), Head("Work") + Intf() + L("implementation") + L("") + L("  var") +
                             L("    Last : olevariant; // Static in Tick") + L("") +
                             L("  procedure Tick;") + L("    const") +
                             L("      {$WRITEABLECONST ON}") + L("      Seen : boolean = false;") +
                             L("      {$WRITEABLECONST OFF}") + L("    begin") + L("    end;") +
                             L("") + L("end."));
}

TEST_F(ConverterUnitTest, ClassModuleMembersEventsAndLifetime) {
  TvbClassModuleDef module("Shapes", nullptr);
  module.DelphiName = "TShapes";

  // A public constant goes to the interface's const section, outside the class.
  auto max_sides = New<TvbConstDef>(nfPublic, Int(12), nullptr, "MaxSides");
  module.AddConst(max_sides);

  // A private variable becomes a private field under its own name, keeping its line comment.
  auto count = New<TvbVarDef>(nfPrivate, vbLongType, "mCount");
  count->SetLineComment("n");
  module.AddVar(count);
  // A public variable becomes the private field fColor plus a public property that reads and
  // writes it. The comments move to the property line.
  auto color = New<TvbVarDef>(nfPublic, vbLongType, "Color");
  color->SetComments({" colour"});
  color->SetLineComment("c");
  module.AddVar(color);

  // An event with no parameters gives "TChangedEvent = procedure of object", a private field
  // fOnChanged and a private DoChanged. It also gives a public property OnChanged.
  module.AddEvent(New<TvbEventDef>("Changed", nullptr));
  auto moved = New<TvbEventDef>("Moved", nullptr);
  moved->AddParam(Param(pfByVal, "X", vbLongType));
  // A ByRef parameter becomes "var Y" in the event type, in DoMoved, and in the call DoMoved makes
  // to the handler.
  moved->AddParam(Param(pfByRef, "Y", vbLongType));
  module.AddEvent(moved);

  // In a class, the private routine keeps the default "= 0" in its implementation heading as well
  // as in the declaration.
  TvbFunctionDef* recalc = AddRoutine(module, nfPrivate, "Recalc");
  recalc->SetComments({" recalc"});
  recalc->AddParam(Param(pfByVal | pfOptional, "k", vbIntegerType));
  TvbFunctionDef* area = AddRoutine(module, nfPublic, "Area", vbDoubleType);
  area->SetComments({" area"});
  area->SetLineComment("sq");

  // A getter and setter with the same Name join into one property, "read GetName write SetName".
  AddRoutine(module, nfPublic, "Name", vbStringType, pkGet, "GetName");
  TvbFunctionDef* set_name = AddRoutine(module, nfPublic, "Name", nullptr, pkLet, "SetName");
  set_name->AddParam(Param(pfByVal, "v", vbStringType));
  // The first accessor brings the property's index parameters.
  auto get_item = NewRoutine(module, nfPublic, "Item", vbStringType, pkGet, "GetItem");
  // The getter's Index parameter becomes the property's bracketed index list. With no setter, the
  // property is read-only.
  get_item->AddParam(Param(pfByVal, "Index", vbLongType));
  module.AddRoutine(get_item);
  // A private getter is declared in the private section, and no property line is written for it.
  AddRoutine(module, nfPrivate, "Secret", vbLongType, pkGet, "GetSecret");

  // "CLASS_initialize" is recognised despite its casing. It becomes the public "constructor
  // Create", and its local i appears in the implementation.
  TvbFunctionDef* init = AddRoutine(module, nfPrivate, "CLASS_initialize");
  init->SetComments({" setup"});
  init->AddVar(New<TvbVarDef>(nfDim, vbLongType, "i"));
  // The terminate routine becomes "destructor Destroy; override;", declared right after the
  // constructor.
  TvbFunctionDef* term = AddRoutine(module, nfPrivate, "Class_Terminate");
  term->SetComments({" teardown"});
  // This stops the test if the initialize routine was not recognised, before the long comparison
  // below.
  ASSERT_EQ(module.InitializeRoutine, init);

  // A public declare in a class module is written after the class type, still in the interface.
  auto beep = New<TvbDllFunctionDef>(nfPublic, "MessageBeep", "user32", "", nullptr, nullptr);
  beep->AddParam(Param(pfByVal, "t", vbLongType));
  module.AddDeclare(beep);
  module.SetEndComments({" bye"});

  // Implementation order: the constructor, the destructor, routines and accessors in the order
  // added, and last the Do methods. Each Do method calls the handler only when it is Assigned.
  EXPECT_EQ(
      Cls(module),
      Head("Shapes") + Intf() + L("  const") + L("    MaxSides = 12; ") + L("") + L("  type") +
          L("    TChangedEvent = procedure of object;") +
          L("    TMovedEvent = procedure( X : longint; var Y : longint ) of object;") + L("") +
          L("    TShapes =") + L("      class") + L("        private") +
          L("          mCount : longint;  //n") + L("          fColor : longint;") +
          L("          fOnChanged : TChangedEvent;") + L("          fOnMoved : TMovedEvent;") +
          L("          procedure DoChanged;") +
          L("          procedure DoMoved( X : longint; var Y : longint );") +
          L("          // recalc") + L("          procedure Recalc( k : smallint = 0 );") +
          L("          function GetSecret : longint;") + L("        public") +
          L("          // setup") + L("          constructor Create;") +
          L("          // teardown") + L("          destructor Destroy; override;") +
          L("          // area") + L("          function Area : double; //sq") +
          L("          function GetName : string;") +
          L("          procedure SetName( v : string );") +
          L("          function GetItem( Index : longint ) : string;") + L("          // colour") +
          L("          property Color : longint read fColor write fColor;  //c") +
          L("          property Name : string read GetName write SetName;") +
          L("          property Item[Index : longint] : string read GetItem;") +
          L("          property OnChanged : TChangedEvent read fOnChanged write fOnChanged;") +
          L("          property OnMoved : TMovedEvent read fOnMoved write fOnMoved;") +
          L("      end;") + L("") +
          L("  procedure MessageBeep( t : longint ); stdcall; external 'user32';") + L("") +
          L("  // bye") + L("") + L("implementation") + L("") + L("  constructor TShapes.Create;") +
          L("    var") + L("      i : longint; ") + L("    begin") + L("    end;") + L("") +
          L("  destructor TShapes.Destroy;") + L("    begin") + L("    end;") + L("") +
          L("  procedure TShapes.Recalc( k : smallint = 0 );") + L("    begin") + L("    end;") +
          L("") + L("  function TShapes.Area : double;") + L("    begin") +
          L("      result := 0;") + L("    end;") + L("") +
          L("  function TShapes.GetName : string;") + L("    begin") + L("      result := '';") +
          L("    end;") + L("") + L("  procedure TShapes.SetName( v : string );") + L("    begin") +
          L("    end;") + L("") + L("  function TShapes.GetItem( Index : longint ) : string;") +
          L("    begin") + L("      result := '';") + L("    end;") + L("") +
          L("  function TShapes.GetSecret : longint;") + L("    begin") + L("      result := 0;") +
          L("    end;") + L("") + L("  procedure TShapes.DoChanged;") + L("    begin") +
          L("      if Assigned( fOnChanged )") + L("        then fOnChanged;") + L("    end;") +
          L("") + L("  procedure TShapes.DoMoved( X : longint; var Y : longint );") +
          L("    begin") + L("      if Assigned( fOnMoved )") +
          L("        then fOnMoved( X, Y );") + L("    end;") + L("") + L("end."));
}

TEST_F(ConverterUnitTest, ClassModulePrivateDeclarationsGoToTheImplementation) {
  TvbClassModuleDef module("Stack", nullptr);
  module.DelphiName = "TStack";
  // The private typed constant goes to the implementation as "Depth : longint = 8;". The class
  // keeps only its empty private and public sections.
  auto depth = New<TvbConstDef>(nfPrivate, Int(8), vbLongType, "Depth");
  module.AddConst(depth);
  auto node = New<TvbRecordDef>(module.Scope, "Node", nfPrivate);
  // A Variant record field is written as olevariant.
  node->AddMember(New<TvbVarDef>(nullptr, vbVariantType, "Item"));
  module.AddRecord(node);
  module.AddDeclare(
      New<TvbDllFunctionDef>(nfPrivate, "GetLastError", "kernel32", "", nullptr, vbLongType));
  // The library name is a Delphi string literal, whatever it holds.
  module.AddDeclare(New<TvbDllFunctionDef>(nfPrivate, "Ping", "odd'lib", "", nullptr, nullptr));
  // Inside the library name, the quote of "odd'lib" is doubled: 'odd''lib'.
  EXPECT_EQ(Cls(module),
            Head("Stack") + Intf() + L("  type") + L("    TStack =") + L("      class") +
                L("        private") + L("        public") + L("      end;") + L("") +
                L("implementation") + L("") + L("  const") + L("    Depth : longint = 8; ") +
                L("") + L("  type") + L("    Node = ") + L("      packed record") +
                L("        Item : olevariant; ") + L("      end;") + L("") +
                L("  function GetLastError : longint; stdcall; external 'kernel32';") +
                L("  procedure Ping; stdcall; external 'odd''lib';") + L("") + L("end."));
}

// A stream that takes `limit` bytes and then fails.
class FailingBuf : public std::streambuf {
 public:
  // No put area is set, so every character written reaches overflow one at a time.
  explicit FailingBuf(size_t limit) : limit_(limit) {}

 protected:
  // Up to limit_ characters are accepted. After that, eof is returned, which makes the owning
  // ostream set badbit. An eof argument is rejected too.
  int_type overflow(int_type ch) override {
    if (written_ >= limit_ || traits_type::eq_int_type(ch, traits_type::eof()))
      return traits_type::eof();
    ++written_;
    return ch;
  }

 private:
  // The number of characters accepted before every write fails.
  size_t limit_;
  // Characters accepted so far, never more than limit_.
  size_t written_ = 0;
};

TEST_F(ConverterUnitTest, FailedWriteLeavesTheConverterReusable) {
  TvbStdModuleDef module("Jobs", nullptr);
  AddRoutine(module, nfPublic, "Start");
  AddRoutine(module, nfPublic, "Stop");
  // One converter is reused for the reference run, the failing run and the repeat run.
  TvbDelphiConverter converter(&options_);
  std::ostringstream fresh;
  // This first run on a good stream gives the reference text that the last run must reproduce.
  converter.ConvertStdModule(&module, fresh);

  // Fail inside the implementation section, where its flag is set.
  const std::string text = fresh.str();
  // In the interface, "procedure Stop;" is followed by a blank line, not "    begin". So this
  // offset falls on the Stop heading in the implementation, and writing fails at its first byte.
  FailingBuf buf(text.find("procedure Stop;\r\n    begin"));
  std::ostream failing(&buf);
  // The stream failure surfaces as a thrown Exception, not as a silently shortened output.
  EXPECT_THROW(converter.ConvertStdModule(&module, failing), Exception);
  // After the throw, the converter's Writer has been reset to null.
  EXPECT_EQ(converter.Writer, nullptr);

  std::ostringstream again;
  // Converting again on a good stream must give exactly the reference text, with nothing left over
  // from the aborted run.
  converter.ConvertStdModule(&module, again);
  EXPECT_EQ(again.str(), text);
}

}  // namespace
}  // namespace kestrel
