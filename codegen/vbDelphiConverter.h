// Writes the Delphi unit of one parsed module. The converter only reads the
// tree; constructs without a Delphi counterpart become marker comments.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "codegen/DelphiCodeWriter.h"
#include "codegen/vbErrorHandlers.h"
#include "codegen/vbFormUnit.h"
#include "codegen/vbMarkers.h"
#include "codegen/vbNaming.h"
#include "codegen/vbOptions.h"
#include "codegen/vbRuntimeNames.h"
#include "codegen/vbStartValues.h"
#include "resolve/vbProject.h"
#include "tree/vbNodes_all.h"

namespace kestrel {

// The value of an integer literal, possibly signed, or nothing for any other
// expression.
std::optional<int64_t> LiteralValue(const TvbExpr* expr);
// Whether a call-or-index expression is written as an index ("a[i]").
bool IsIndexing(const TvbCallOrIndexerExpr* call);
// The comment every file kestrel writes opens with: the text is a starting
// point for a port.
void WriteDisclaimer(TDelphiCodeWriter& writer);
// The class of the project a type names, when New can make one: a class
// module or form, not an interface; else none.
const TvbModuleDef* CreatableClass(const TvbTypeRef& type);

// A class New can make: the project's (CreatableClass) or the run-time
// unit's (Collection, Dictionary).
bool IsCreatable(const TvbTypeRef& type);

class TvbDelphiConverter {
 public:
  explicit TvbDelphiConverter(const TvbOptions* options) : Options(options) {}
  TvbDelphiConverter(const TvbDelphiConverter&) = delete;
  TvbDelphiConverter& operator=(const TvbDelphiConverter&) = delete;

  // Each writes the whole unit to `stream`, which stays the caller's.
  void ConvertStdModule(TvbModuleDef* module, std::ostream& stream);
  // The class name is the module's DelphiName, the unit name comes from its Name.
  void ConvertClassModule(TvbModuleDef* module, std::ostream& stream);
  // A form or user control: the class unit with its components and handlers.
  void ConvertFormModule(TvbModuleDef* module, const TvbFormUnit& form, std::ostream& stream);

  // Where the converter is; the writers below read these.
  bool InInterface = false;
  bool InImplementation = false;
  bool InClassMember = false;
  bool InRecord = false;
  // How many loops enclose the statement being written: a ReDim in a loop
  // runs more than once.
  int LoopDepth = 0;

  // --- unit assembly ---
  void WriteDisclaimer();
  void WriteComments(const TvbCommentLines& lines);
  // Ends the current line: " //comment" when there is one.
  void WriteTrailingComment(std::string_view comment);
  void WriteClassMembers(TvbNodeFlags selector);
  void WriteConstructorDestructor();
  void BeginUnit(std::string_view unit_name);
  void EndInterfaceBeginImplementation();

  // The uses clauses: the library units a form needs and the project's
  // units the interface names; the project's units only the
  // implementation names.
  void WriteInterfaceUses();
  void WriteImplementationUses();
  void WriteUses(const std::string& units);
  // The project's units the module's interface and implementation name (in
  // the project's order), set by the caller.
  std::vector<std::string> InterfaceUnits;
  std::vector<std::string> ImplementationUnits;
  // The project the module is part of, when it is converted in one.
  const TvbProjectScope* Project = nullptr;

  // --- forms; each writes nothing for other modules ---
  void WriteFormFields();
  void WriteFormVariable();
  void WriteFormResources();
  const TvbEventHandler* HandlerOf(const TvbFunctionDef* fn) const {
    return Form != nullptr ? Form->HandlerOf(fn) : nullptr;
  }
  // The handler a name expression refers to, or none.
  const TvbEventHandler* HandlerNamed(const TvbExpr* expr) const {
    return Form != nullptr ? FormHandlerNamed(expr) : nullptr;
  }
  const TvbEventHandler* FormHandlerNamed(const TvbExpr* expr) const;

  // --- declarations; a selector is nfPrivate, nfPublic or both ---
  void WriteConstants(TvbNodeFlags selector);
  void WriteTypes(TvbNodeFlags selector);
  void WriteVariables(TvbNodeFlags selector);
  void WriteDllDeclares(TvbNodeFlags selector);
  void WriteRoutines(TvbNodeFlags selector);
  void WriteConstDecl(TvbConstDef* def);
  void WriteVarDecl(TvbVarDef* def);
  // `name`, when given, is written instead of the routine's DelphiName.
  void WriteRoutine(TvbFunctionDef* fn, std::string_view name = {});
  void WriteParamList(const TvbParamList* params, bool with_defaults);
  // `default_allowed`: Delphi takes the parameter's default here.
  void WriteParam(const TvbParamDef* param, bool with_defaults, bool default_allowed = true);
  // Whether Delphi can give the parameter its VB default.
  bool CanCarryDefault(const TvbParamDef* param) const;
  // The first parameter from which on every one carries its default.
  int DefaultsFrom(const TvbParamList* params) const;
  void WriteRoutineBody(TvbFunctionDef* fn);
  void WriteProperties();
  void WriteEventTypes();
  void WriteEventDispatchers();

  // --- types ---
  void WriteType(const TvbTypeRef& type);
  // "TFoo.Create": a new object of the class, as New makes one.
  void WriteCreation(const TvbModuleDef& cls);
  // The same for a class of the project or of the run-time unit (Collection).
  void WriteCreation(const TvbTypeRef& type);
  void WriteDefaultValue(TvbTypeKind kind);
  bool HasDefaultValue(TvbTypeKind kind) const;
  // A value a routine's body must start by setting to its kind's default:
  // VB starts results and locals at 0 or False, Delphi leaves them undefined.
  struct TStart {
    std::string_view name;  // as the unit declares it
    TvbTypeRef type;
    bool result = false;  // the function's result, not a local
  };
  // What a value of `type` starts as in VB where Delphi leaves it undefined
  // (a local of it; a function's result too when `result`), or none.
  const char* StartValue(const TvbTypeRef& type, bool result) const;
  // The result and the locals that some path could read before setting.
  std::span<const TStart> Starts(const TvbFunctionDef* fn);
  TvbStartFinder start_finder_;
  std::vector<const TvbVarDef*> start_locals_;
  std::vector<TStart> starts_;

  // --- statements ---
  // `starts` are set to their defaults first, then the variables declared
  // As New (`creations`) get their objects.
  // `tail`, when given, is called last.
  void WriteBlock(TvbStmtBlock* block, std::string_view closing_comment, bool semicolon,
                  std::span<const TStart> starts = {},
                  std::span<const TvbVarDef* const> creations = {},
                  const TvbFunctionDef* tail = nullptr);
  // The object of each variable declared As New of a class of the project:
  // VB makes it on first use, the unit where the variable's life begins (a
  // routine's start, the constructor, the unit's initialization). A Static
  // one is made only while it holds none.
  void WriteCreations(std::span<const TvbVarDef* const> creations);
  // The name a variable of the module is written by: a class's public
  // variable is the field behind its property.
  std::string FieldName(const TvbVarDef* var) const;
  // The module's variables declared As New of a class of the project.
  std::vector<const TvbVarDef*> CreatedVars() const;
  bool HasBlockContent(TvbStmtBlock* block, std::string_view closing_comment) const;
  void WriteLabels(TvbLabelDef* first);
  // The statement, then the label an Exit of another loop jumps to.
  void WriteStmt(TvbStmt* stmt, bool semicolon);
  void WriteDebugPrint(TvbDebugPrintStmt* stmt);
  // The Static locals kept outside their routines, as the unit's variables
  // or (`as_fields`) the class's fields.
  void WriteHoistedStatics(bool as_fields);
  // A print list as the run-time unit's Print takes it: "[a, b], ';,'".
  void WritePrintItems(const TvbItemsStmt* stmt, bool new_line);
  // The length of a variable declared String * N, outside a record (a
  // string kept N long by the run-time unit), or none.
  const TvbExpr* FixedLength(const TvbVarDef* var) const;
  // The same for an assignment's target that names such a variable.
  const TvbExpr* FixedLengthTarget(const TvbExpr* target) const;
  // A variable whose scope's start gives it a value: an object As New
  // makes, a fixed-length string's blanks.
  bool StartsWithValue(const TvbVarDef* var) const;
  static bool IsRuntimeCreateObject(const TvbExpr* value, std::string_view cls);

  // --- expressions ---
  void WriteExpr(TvbExpr* expr, bool parenthesise = false);
  // A VB name as a Delphi identifier: a word Delphi reserves gets "&".
  void WriteName(std::string_view name) {
    if (IsDelphiReserved(name)) Writer->Write("&");
    Writer->Write(name);
  }
  void WriteFunctionCall(const char* name, TvbExpr* operand);
  void WriteBound(TvbExpr* expr);
  void WriteArgs(const TvbArgList* args, const TvbParamList* params);
  // The arguments of a call that gives none, where Delphi needs some.
  void WriteLeftOutArgs(const TvbParamList* params, const void* call);
  // A run-time routine's arguments, named ones at their parameters and
  // left-out ones as the run-time unit's defaults.
  void WriteRuntimeArgs(const TvbArgList* args, const TvbRuntimeRoutine& routine);
  // A name nothing of the project declares: a run-time name loses VB's "$".
  void WriteLibraryName(std::string_view name);
  // A date literal's value as the calls that make it; false where it cannot
  // be decoded.
  bool WriteDateValue(double value);
  void WriteArg(TvbExpr* arg, const TvbParamDef* param);
  // Text a Declare reads through a pointer: ANSI or wide, a number as its
  // text, vbNullString as no pointer. The parameter is a PAnsiChar or pchar,
  // an untyped pointer, or an untyped var ("As Any") that takes the text.
  enum class TApiText { Typed, Untyped, Referenced };
  void WriteApiText(TvbExpr* arg, bool ansi, TApiText place);
  void WriteTypeName(const TvbNode* name);

  // The markers the unit holds, in the order written.
  std::vector<TvbMarkerUse> Markers;

  const TvbOptions* Options;
  TvbModuleDef* Module = nullptr;
  TDelphiCodeWriter* Writer = nullptr;  // lives while an entry point runs
  const TvbFormUnit* Form = nullptr;    // while a form is converted

 private:
  // --- form code ---
  void WriteControlArrayAccessor(const std::string& key, const TvbControlArray& array);
  std::string ControlArrayName(const std::string& key) const;
  // Form code: the component class a control's name (or Me) stands for,
  // the VCL name of a member VB names, the default property where the name
  // is a value, and statements the VCL words otherwise (Unload, Show
  // vbModal, AddItem, positions in twips).
  std::string ControlClassOf(const TvbExpr* expr) const;
  const char* ControlMember(const TvbExpr* object, std::string_view member) const;
  bool WriteControlValue(TvbExpr* expr);
  bool WriteControlArrayMember(const TvbMemberAccessExpr* access);
  // A member of the form named alone (ScaleWidth), as the VCL names it.
  const char* FormMember(std::string_view member) const;
  void WriteControlObject(TvbExpr* expr);
  bool WriteFormStatement(TvbStmt* stmt);
  // Set where a value is wanted: a control's bare name there is its
  // default property. Read and cleared by the next WriteExpr.
  bool value_place_ = false;
  bool objects_compared_ = false;  // the operands of Is
  // The component cmd(1) names, where cmd is a control array and 1 a literal.
  std::string ControlArrayElement(const TvbCallOrIndexerExpr* call) const;
  const TvbControlArray* ControlArrayOf(const TvbExpr* callee) const;
  bool WriteArrayHandlerCall(TvbCallOrIndexerExpr* call);
  // The Index parameter of the routine being written when it is a control
  // array's handler: a local set from the Sender's Tag.
  const TvbParamDef* sender_index_ = nullptr;

  // Creates the writer over `stream` and frees it on every path out.
  template <typename Body>
  void WithWriter(TvbModuleDef* module, std::ostream& stream, Body body);

  // --- unit assembly helpers ---
  void ClearContext();
  const TvbText& ClassName() const { return Module->DelphiName; }
  // The routines, then each property's getter and setter, that match
  // `selector`; answers whether any was written.
  bool WriteRoutinesAndAccessors(TvbNodeFlags selector);
  // The method name of a Let or Set accessor that the property's kept
  // setter displaced: "Let" or "Set" + the property name.
  static std::string OtherAccessorName(const TvbFunctionDef& other, const TvbFunctionDef& kept);
  // What follows a member's declaration in the class: the method resolution
  // clause of an implemented interface's member, or, in an interface, the
  // comments of its empty body.
  void WriteMemberTail(TvbFunctionDef* fn);
  // WithEvents variables: the handler "var_Event" of each event their
  // class (of the project) raises is connected wherever the variable is set
  // and disconnected where it is set to Nothing; a handler whose event
  // source is not known gets a marker.
  struct TEventLink {
    std::string Property;  // the source's event property, OnTimer
    std::string Handler;   // the handler's Delphi name
  };
  void PlanWithEvents();
  // The marker line before a handler of an unknown event, or empty.
  std::string WithEventsMarker(const TvbFunctionDef* fn) const;
  // Connects (or, for Nothing, disconnects) the handlers of the WithEvents
  // variable an assignment sets; `before` is the place before the assignment.
  void WriteEventLinks(const TvbStmt* stmt, bool before);
  std::unordered_map<const TvbDef*, std::vector<TEventLink>> event_links_;
  std::unordered_map<const TvbFunctionDef*, std::string> event_markers_;
  // The module's private types and constants that its interface names (a
  // public variable of a private record, a class's field of a private
  // enumeration): Delphi needs them declared in the interface too.
  void PlanExposedDeclarations();
  bool InSection(const TvbDef& def, TvbNodeFlags selector) const;
  std::unordered_set<const TvbDef*> exposed_;
  // A standard module's private routines used above their definitions:
  // Delphi knows a routine only from its declaration on.
  void WriteForwardDeclarations();
  // A class module without state or code: a Delphi interface. Asked for
  // every member, so answered once per module.
  bool IsInterfaceModule() const;
  mutable int interface_module_ = -1;  // not yet known
  void WriteInterfaceType();
  void WriteClassType();

  // --- declaration helpers ---
  void WriteEnumType(TvbEnumDef* def);
  void WriteRecordType(TvbRecordDef* def);
  void WriteStaticLocal(TvbVarDef* def);
  // The variable's type: the ReDim form for an implicit one, else WriteType.
  void WriteVarType(const TvbVarDef* def);

  // --- type helpers ---
  // "array of " once per dimension, then the element type.
  void WriteReDimType(const TvbTypeRef& type);

  // --- statement helpers ---
  void WriteIf(TvbIfStmt* stmt, bool semicolon);
  void WriteIfBranch(TvbIfStmt* branch, bool semicolon);
  // A loop's body ends by setting its condition's temporaries again.
  void WriteTempsAgain(const TvbStmtBlock* block);
  // The tail shared by With, For and While: " do" already written.
  void WriteLoopBody(TvbStmt* stmt, TvbStmtBlock* body, bool semicolon);
  void WriteRepeat(TvbDoLoopStmt* stmt, bool semicolon);
  void WriteReDimSize(const TvbArrayBounds* bounds);
  // The array a ReDim sizes, as both of its SetLength calls name it.
  void WriteReDimTarget(TvbReDimStmt* stmt);
  void WriteMarker(TvbStmt* stmt, TvbMarker kind, std::string_view object = {});
  void WriteStmtText(TvbStmt* stmt, bool semicolon);
  void WriteWith(TvbWithStmt* stmt, bool semicolon);
  // The plain names in a With body that are also members it uses with ".":
  // Delphi's with would read them as members.
  std::vector<std::string> CapturedNames(const TvbWithStmt* stmt) const;
  // Whether `expr` can be written again in front of each member without
  // changing what it means: variables, members and indexes, no calls.
  bool CanRepeat(const TvbExpr* expr) const;
  // Finds the Exit Do / Exit For statements of the routine's body whose
  // innermost loop is of the other kind, and names the loops they leave.
  void PlanLoopExits(const TvbFunctionDef* fn);
  void ClearLoopExits();
  void WriteFileStmt(TvbStmt* stmt, bool semicolon);

  // The routine whose body is being written, for the names it binds.
  const TvbFunctionDef* routine_ = nullptr;
  // The class's fields declared As New, which its constructor makes.
  std::vector<const TvbVarDef*> field_creations_;
  // The call the constructor's body ends with: Class_InitProperties.
  const TvbFunctionDef* constructor_tail_ = nullptr;
  // With targets written in front of their members instead of a "with".
  std::vector<const TvbExpr*> spelled_out_withs_;
  // Loops an Exit of another kind leaves, by the label placed after them;
  // the Exit statements that jump there; the labels in declaration order.
  std::unordered_map<const TvbStmt*, std::string> loop_exit_labels_;
  std::unordered_map<const TvbStmt*, const TvbStmt*> exit_jumps_;
  std::vector<std::string> exit_label_order_;

  // --- arguments through temporaries (vbDelphiConverter_args.cpp) ---
  struct TArgTemp {
    std::string Name;
    TvbTypeRef Type;
    const TvbParamDef* Param = nullptr;
    TvbExpr* Arg = nullptr;  // none for a parameter the call leaves out
    bool CopyBack = false;   // the variable takes the temporary's value after the call
    bool Ansi = false;       // an AnsiString a Declare may fill, not a var argument
  };
  struct TArgKeyHash {
    size_t operator()(const std::pair<const void*, int>& key) const {
      return std::hash<const void*>()(key.first) * 31 + static_cast<size_t>(key.second);
    }
  };
  // A parameter Delphi declares var: it takes a variable of its own type.
  static bool IsVarParam(const TvbParamDef* param);
  // Whether `expr` is a variable a var parameter can take as it stands.
  bool IsVariable(const TvbExpr* expr) const;
  // A public variable of this class, named inside it: its property's field
  // is the variable VB passes.
  bool IsOwnPublicVar(const TvbExpr* expr) const;
  // Finds the arguments of the routine's calls that need a temporary.
  void PlanArgTemps(const TvbFunctionDef* fn);
  void ClearArgTemps();
  // Whether a call with named arguments writes parameter `p`.
  bool NamedCallReaches(const TvbArgList* args, const TvbParamList* params, int p) const;
  // The temporary of parameter `param` of the call with argument list
  // `args`, or none.
  const TArgTemp* ArgTemp(const void* args, int param) const;
  // Error handling: the routine's try ... except shape, and whether the
  // statements being written stand under On Error Resume Next.
  void WriteTryBody(const TvbStmtBlock* body);
  bool CanProtect(const TvbStmt* stmt) const;
  TvbTryShape try_shape_;
  bool resume_next_ = false;
  bool after_jump_ = false;  // the statement written last was an Exit or a GoTo
  // Notes a marker about to be written on the current line.
  void Mark(TvbMarker kind) { Markers.push_back({kind, vb_line_, Writer->LineNumber()}); }
  // Notes a marker and writes it as the list of markers spells it, `rest`
  // after it (" mSocket.OnDataArrival"), on the current line.
  void WriteMarkerText(TvbMarker kind, std::string_view rest = {});
  int32_t vb_line_ = 0;  // the source line of the statement being written
  std::string NewTempName(const TvbFunctionDef* fn);
  int temp_count_ = 0;
  // For loops written as while loops that count as VB's do, by the loop and
  // by its body, and the temporaries that hold their limits.
  void PlanCountedLoops(const TvbFunctionDef* fn);
  void WriteCountedLoop(TvbForStmt* loop, bool semicolon);
  void WriteCountStep(const TvbStmtBlock* body);
  std::unordered_map<const TvbStmtBlock*, const TvbForStmt*> counted_bodies_;
  std::unordered_map<const TvbForStmt*, size_t> loop_limits_;
  // The ANSI copy of String variable `arg` that a Declare takes, or none.
  const TArgTemp* AnsiTempOf(const TvbExpr* arg) const;
  std::unordered_map<const TvbExpr*, size_t> ansi_temp_of_;
  void WriteArgTempDecls();
  void WriteArgTempSets(const std::vector<size_t>& temps);
  void WriteArgTempCopies(const std::vector<size_t>& temps);
  std::vector<TArgTemp> arg_temps_;
  std::unordered_map<std::pair<const void*, int>, size_t, TArgKeyHash> temp_of_arg_;
  std::unordered_map<const TvbStmt*, std::vector<size_t>> temps_before_;
  std::unordered_map<const TvbStmtBlock*, std::vector<size_t>> temps_again_;

  // A standard module's property: Delphi has no properties outside a class,
  // so its uses call the accessors (GetLevel, SetLevel( x )).
  const TvbPropertyDef* UnitProperty(const TvbExpr* expr) const;
  // Writes `target = value` for a unit property target as its setter's call,
  // and for a property whose Let (`set` false) or Set is not the one it
  // writes through as that accessor's call; false when `target` is neither.
  bool WriteUnitPropertySet(TvbExpr* target, TvbExpr* value, bool set = false);
  // The accessor of `prop` that an assignment of this kind runs in VB where
  // the Delphi property writes through the other one; none otherwise.
  static const TvbFunctionDef* OtherAccessorFor(const TvbPropertyDef& prop, bool set);

  // --- expression helpers ---
  void WriteBinary(TvbBinaryExpr* bin);
  const char* VbControlTypeName(const TvbNode* name) const;
  // Line, Circle, PSet: a marker that keeps the call as VB wrote it.
  void WriteGraphicsMarker(TvbExpr* expr);
  // An operand of a binary operator whose form binds at Delphi `level`, in
  // parentheses where Delphi would group it otherwise.
  void WriteOperand(TvbExpr* operand, int level, bool right);
  // The operand of "not" or a sign: in parentheses unless a single term.
  void WritePrefixOperand(TvbExpr* operand);
  // An operand of "&": converted to text when its type is known and not String.
  void WriteTextOperand(TvbExpr* operand, int level, bool right);
  // `target` when a With on it is written without "with", else none.
  TvbExpr* SpelledOutWith(TvbExpr* target) const;
  // One conversion function, its form chosen by the operand's type.
  void WriteCast(TvbCastExpr* cast);
  // What stands for an argument the call leaves out: the parameter's default
  // value, else "Unassigned".
  void WriteMissingArg(const TvbParamDef* param);
  // A parameter's default value, where the call or the routine's header
  // stands: a constant that cannot be seen from there is written as its
  // value, and so is a typed constant in a header, which Delphi does not
  // take as a constant expression.
  void WriteDefaultArg(TvbExpr* value, bool in_header);
  bool IsVisibleHere(const TvbDef* def) const;
  enum class TDefaultPlace : uint8_t { None, Call, Header };
  TDefaultPlace default_place_ = TDefaultPlace::None;
  // Writing a constant's value.
  bool in_constant_ = false;
  // The lower bound every ReDim of the module gives an array variable, where
  // all give one constant (kMixedBounds where they differ); found at the
  // first LBound.
  static constexpr int64_t kMixedBounds = INT64_MIN;
  std::unordered_map<const TvbDef*, int64_t> redim_lows_;
  bool redim_lows_found_ = false;
  void FindReDimLows();
  // The next expression written is a place assigned to, not a value read.
  bool target_ = false;
  // Argument `index` of a call whose parameters cannot take it by position:
  // "Name := value" for a named one.
  void WriteNamedArg(const TvbArgList* args, int index);
};

}  // namespace kestrel
