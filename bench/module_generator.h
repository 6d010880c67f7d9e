// Deterministic VB6 module text for the benchmarks: typical modules of a
// chosen length that use every construct the converter accepts, and stress
// shapes that push one dimension (names in a scope, clauses, labels, line
// length) far beyond real code so that a path slower than linear shows up.
// Header-only: the benchmark target compiles only bench/*_bench.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kestrel::bench {

// Module text with the line ends VB saves, and a count of the lines written.
class TModuleText {
 public:
  // Every call adds exactly one "\r\n" and counts one line, an empty text included, so Count
  // always equals the number of line ends written.
  void Line(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
    ++lines_;
  }
  // Several physical lines already joined by "\r\n", without the last one.
  void Lines(std::string_view text) {
    // Counts the line ends already inside the text, and then Line adds the last one. For example,
    // "a _\r\n  b" holds one '\n', so it counts 1 + 1 = 2 lines.
    for (char c : text) lines_ += c == '\n';
    Line(text);
  }
  // The Generate functions compare this count with their target between rounds, so it must include
  // continuation lines to keep their sizes honest.
  int Count() const { return lines_; }
  // Moves the text out and leaves the object's text in a moved-from state, so it is called once,
  // after the last line.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
  int lines_ = 0;
};

// "%05d" without the printf family's locale work in the hot generator loops.
inline std::string Padded(int value, int width = 5) {
  // Pads with leading zeros to `width` digits: Padded(42) gives "00042". A value that already has
  // `width` or more digits comes back unchanged, as Padded(123456) gives "123456".
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
  return digits;
}

// A tiny fixed-seed generator: the same text on every run and every machine.
class TRandom {
 public:
  // The state depends only on the seed, so the same seed gives the same sequence everywhere.
  explicit TRandom(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  // Three shift-and-xor steps on 32 bits. The new state is also the result, so even the first call
  // moves past the constructor's state.
  uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Returns a value in [0, n). `n` must be positive, because zero would divide by zero in the
  // modulo.
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

 private:
  uint32_t state_;
};

namespace detail {

// These DefType lines take in the I–K, S, D and X–Z letter ranges for the module's untyped names.
inline void WriteOptions(TModuleText& m) {
  m.Line("' Generated for the benchmarks: every construct, nothing meaningful.");
  m.Line("Option Explicit");
  m.Line("Option Base 0");
  m.Line("Option Compare Text");
  m.Line("DefInt I-K");
  m.Line("DefStr S");
  m.Line("DefDbl D, X-Z");
}

// One group of module-level declarations; `g` keeps the names apart.
inline void WriteDeclarationGroup(TModuleText& m, int g, bool in_class) {
  // `n` is appended to every module-level name, so groups never clash. For example, with g = 3 the
  // constant MAX_ITEMS3 gets the value 103.
  const std::string n = std::to_string(g);
  m.Line("");
  m.Line("' Declarations of group " + n);
  // Public in a standard module, Private in a class.
  m.Line(std::string(in_class ? "Private" : "Public") + " Const MAX_ITEMS" + n +
         " As Long = " + std::to_string(100 + g) + " ' upper bound");
  m.Line("Private Const TITLE" + n + " = \"Group " + n + "\", RATE" + n + "# = 1.5");
  m.Line("Const MASK" + n + " = &HFF, OCT" + n + " = &O17");
  m.Line("Private Const STARTED" + n + " As Date = #1/2/2003#");
  m.Line("Public Enum Colour" + n + " ' palette");
  m.Line("    clRed" + n);
  m.Line("    clGreen" + n + " = 5 ' explicit");
  m.Line("    ' before blue");
  m.Line("    clBlue" + n);
  m.Line("End Enum");
  m.Line("Private Type Point" + n);
  m.Line("    X As Double");
  m.Line("    Y As Long");
  m.Line("    Name As String * 20");
  m.Line("    Flags(3) As Byte");
  m.Line("    Visible As Boolean");
  m.Line("End Type");
  // A standard module gets four lines here (mTotal with mCount, a Global, and two Declare
  // statements). A class gets only the first of them, so the two shapes differ in length.
  if (in_class) {
    // Public arrays, fixed strings and Declare are not allowed in a class.
    m.Line("Private mTotal" + n + " As Long, mCount" + n + "%");
  } else {
    m.Line("Public mTotal" + n + " As Long, mCount" + n + "%");
    m.Line("Global gReady" + n + " As Boolean");
    m.Line("Public Declare Function GetTick" + n +
           " Lib \"kernel32\" Alias \"GetTickCount\" () As Long");
    m.Line("Private Declare Sub CopyMem" + n +
           " Lib \"kernel32\" Alias \"RtlMoveMemory\" (Destination As Any, ByVal Source As Any, "
           "ByVal Length As Long)");
  }
  // The array's element type is the Point type of the same group, declared a few lines above.
  m.Line("Private mPoints" + n + "(1 To 10) As Point" + n);
  m.Line("Private mGrid" + n + "(10, 0 To 4) As Single");
  m.Line("Private mName" + n + " As String * 32");
  m.Line("Private mCache" + n + "() As String");
  m.Line("Private mStamp" + n + " As Date, mMoney" + n + " As Currency, mObj" + n + " As Object");
  // Dim with no type, so its type comes from the defaults.
  m.Line("Dim mAny" + n);
}

// A function with locals and every kind of compound statement.
inline void WriteCalculation(TModuleText& m, int k, int g) {
  // `k` names the routine. `g` picks the group whose names it reads (TITLE, mPoints, mGrid,
  // mTotal), so `g` must be a group that has already been written.
  const std::string n = std::to_string(k), gn = std::to_string(g);
  // The step runs from 2 to 6, for example k = 7 gives 2 + 7 % 5 = 4. It is used both upward and,
  // negated, downward.
  const std::string step = std::to_string(2 + k % 5);
  m.Line("");
  m.Line("' Works out a value from its arguments (routine " + n + ").");
  // The header is two physical lines joined by a continuation, so it goes through Lines to be
  // counted as 2.
  m.Lines("Public Function Calc" + n +
          "(ByVal a As Long, b As String, _\r\n"
          "        Optional ByVal c As Double = 1.5, Optional d As Variant) As Double");
  // The limit ranges from 10 to 16: with k = 9 it is 10 + 9 % 7 = 12.
  m.Line("    Const LIMIT" + n + " = " + std::to_string(10 + k % 7));
  m.Line("    Dim i As Long, j As Long, total As Double, s As String ' locals");
  m.Line("    Dim arr() As Long, buf As String * 16, item As Variant, col As Collection");
  m.Line("    Static calls As Long");
  m.Line("    calls = calls + 1");
  m.Line("    total = a * 2 + c / 3 - (a Mod 7) ^ 2 + a \\ 4");
  m.Line("    s = \"Value: \" & CStr(a) & \", \" & b & \" of \" & TITLE" + gn);
  m.Line("    If a > 10 Then total = total + 1 Else total = total - 1");
  m.Line("    If a = 0 Then total = 0: s = \"\"");
  m.Line("    If a = 1 And b <> \"\" Then ' first");
  m.Line("        total = 1");
  m.Line("    ElseIf a = 2 Or Not (b = \"x\") Then");
  m.Line("        total = 2");
  m.Line("    ElseIf a < 0 Then ' negative");
  m.Line("        total = -a");
  m.Line("    Else");
  m.Line("        total = total * 2");
  m.Line("    End If");
  m.Line("    ' the choice");
  m.Line("    Select Case a");
  m.Line("        Case 0");
  m.Line("            total = 0");
  m.Line("        Case 1 To 5, 7 ' small");
  m.Line("            total = total + 1");
  m.Line("        Case Is >= 100, Is < -100");
  m.Line("            total = total / 2");
  m.Line("        Case Else");
  m.Line("            total = total - 1");
  m.Line("    End Select");
  m.Line("    Select Case b");
  m.Line("        Case \"a\" To \"m\", \"z\"");
  m.Line("            s = UCase$(b)");
  m.Line("        Case Else");
  m.Line("            s = LCase$(b)");
  m.Line("    End Select");
  m.Line("    Do While i < LIMIT" + n);
  m.Line("        i = i + 1");
  m.Line("    Loop");
  m.Line("    Do Until i <= 0");
  m.Line("        i = i - 1");
  m.Line("    Loop ' down");
  m.Line("    Do");
  m.Line("        i = i + 2");
  m.Line("    Loop While i < 5");
  m.Line("    Do");
  m.Line("        i = i - 1");
  m.Line("        If i < 0 Then Exit Do");
  m.Line("    Loop Until i = 0");
  m.Line("    Do");
  m.Line("        If i > 3 Then Exit Do");
  m.Line("        i = i + 1");
  m.Line("    Loop");
  m.Line("    While j < 3");
  m.Line("        j = j + 1");
  m.Line("    Wend");
  // Four For forms: a named Next, a bare Next with a negative step, nested loops closed together
  // by "Next j, i", and a computed negative step.
  m.Line("    For i = 1 To LIMIT" + n);
  m.Line("        total = total + i");
  m.Line("    Next i");
  m.Line("    For i = LIMIT" + n + " To 1 Step -1");
  m.Line("        total = total - i");
  m.Line("    Next");
  m.Line("    For i = 0 To 20 Step " + step + " ' stepped");
  m.Line("        For j = 1 To a Step 1");
  m.Line("            If j = i Then Exit For");
  m.Line("        Next j, i");
  m.Line("    For i = 20 To 0 Step -" + step);
  m.Line("        total = total - 1");
  m.Line("    Next i");
  m.Line("    Set col = New Collection");
  m.Line("    For Each item In col");
  m.Line("        total = total + item");
  m.Line("    Next item");
  // ReDim sizes the array before ReDim Preserve keeps and extends it.
  m.Line("    ReDim arr(LIMIT" + n + ")");
  m.Line("    ReDim Preserve arr(1 To LIMIT" + n + " * 2)");
  m.Line("    With mPoints" + gn + "(1)");
  m.Line("        .X = total");
  m.Line("        .Y = a");
  m.Line("        .Name = Left$(b, 20)");
  m.Line("    End With");
  m.Line("    buf = Left$(s, 16)");
  m.Line("    Mid$(s, 1, 1) = \"v\"");
  m.Line("    mGrid" + gn + "(1, 2) = total");
  m.Line("    mTotal" + gn + " = mTotal" + gn + " + UBound(arr) - LBound(arr)");
  m.Line("    Calc" + n + " = total");
  m.Line("End Function");
}

// Calls with positional, omitted and named arguments.
inline void WriteCaller(TModuleText& m, int k, bool in_class) {
  // This routine calls CalcN and ReportN of the same `k`, so WriteCalculation must be written with
  // the same `k` in the same module. `in_class` makes Run Public in a class and Private in a
  // standard module.
  const std::string n = std::to_string(k);
  m.Line("");
  m.Line(std::string(in_class ? "Public" : "Private") + " Sub Run" + n +
         "(Optional ByVal Times As Integer = 1)");
  m.Line("    Dim r As Double, t As Integer");
  m.Line("    For t = 1 To Times");
  m.Line("        r = Calc" + n + "(1, \"x\")");
  // Leaves the third argument empty and passes the fourth.
  m.Line("        r = r + Calc" + n + "(2, \"y\", , 3)");
  // The named arguments use Calc's parameter names a, b and c.
  m.Line("        r = r + Calc" + n + "(a:=3, b:=\"z\", c:=2.5)");
  m.Line("        Call Report" + n + "(\"run\", r)");
  // The arguments after Value land in the ParamArray Rest, and the next line omits Value entirely.
  m.Line("        Report" + n + " \"again\", r, 1, 2, 3");
  m.Line("        Report" + n + " \"none\", , 4");
  m.Line("    Next t");
  // The trailing comma leaves the print position after the last item.
  m.Line("    Debug.Print \"Run\"; r; Spc(2); Tab(5); Times,");
  m.Line("    Debug.Assert r >= 0");
  m.Line("End Sub");
  m.Line("");
  // The continued header is written as two separate Line calls, each counting one line, which
  // gives the same total as Lines.
  m.Line("Private Sub Report" + n + "(ByVal Title As String, Optional ByVal Value As Double, _");
  m.Line("        ParamArray Rest() As Variant)");
  m.Line("    Dim v As Variant, count As Long");
  m.Line("    For Each v In Rest");
  m.Line("        count = count + 1");
  m.Line("    Next");
  m.Line("    MsgBox Title & \": \" & Format$(Value, \"0.00\") & \" (\" & count & \")\"");
  m.Line("End Sub");
}

// File statements, error handling, labels and jumps.
inline void WriteFileRoutine(TModuleText& m, int k) {
  // The labels Retry, Done and Failed are local to each function, so only the function's name
  // needs `k`.
  const std::string n = std::to_string(k);
  m.Line("");
  m.Line("' Writes a report and reads it back; returns the number of lines.");
  m.Line("Public Function Save" + n + "(ByVal Path As String, Names() As String) As Long");
  m.Line("    Dim f As Integer, lineText As String, count As Long, tries As Integer");
  m.Line("    On Error GoTo Failed");
  m.Line("Retry:");
  m.Line("    tries = tries + 1");
  m.Line("    f = FreeFile");
  m.Line("    Open Path For Output As #f");
  m.Line("    Print #f, \"Report \"; Tab(10); count");
  m.Line("    Print #f, lineText,");
  m.Line("    Write #f, lineText, count");
  m.Line("    Close #f");
  m.Line("    Open Path For Input As #f");
  m.Line("    ReDim Names(0 To 9)");
  m.Line("    Do While Not EOF(f)");
  m.Line("        Line Input #f, lineText ' one line");
  m.Line("        If count > UBound(Names) Then ReDim Preserve Names(0 To count * 2)");
  m.Line("        Names(count) = Trim$(lineText)");
  m.Line("        count = count + 1");
  m.Line("    Loop");
  m.Line("    Close #f");
  // Uses the fixed channel #2 instead of FreeFile, followed by a Close with no channel.
  m.Line("    Open Path For Binary Access Read As #2 Len = 128");
  m.Line("    Get #2, , lineText");
  m.Line("    Close");
  m.Line("    On Error Resume Next");
  m.Line("    If count = 0 Then GoTo Done");
  m.Line("    Save" + n + " = count");
  m.Line("Done:");
  m.Line("    Exit Function");
  m.Line("Failed:");
  m.Line("    If tries < 3 Then Resume Retry");
  m.Line("    Resume Next");
  m.Line("End Function");
}

// The simple statements the routines above leave out.
inline void WriteOddments(TModuleText& m, int k) {
  const std::string n = std::to_string(k);
  m.Line("");
  // A Static function in which GoSub Helper jumps to the label below, and Return comes back after
  // it.
  m.Line("Private Static Function Tidy" + n + "(ByVal Path As String) As Integer");
  m.Line("    Dim fixed As String * 8, t As String, arr() As Long");
  m.Line("    Let t = \"abc\"");
  m.Line("    LSet fixed = t");
  m.Line("    RSet fixed = t");
  m.Line("    ReDim arr(3)");
  m.Line("    Erase arr");
  m.Line("    DoEvents");
  m.Line("    GoSub Helper");
  m.Line("    Name Path As Path & \".bak\"");
  m.Line("    If Len(t) = 0 Then Exit Function");
  m.Line("    Tidy" + n + " = Len(t)");
  m.Line("    Exit Function");
  m.Line("Helper:");
  m.Line("    t = t & \"!\"");
  m.Line("    Return");
  m.Line("End Function");
}

// A text built by one statement spread over continuation lines.
inline void WriteLetter(TModuleText& m, int k) {
  // One assignment spread over ten physical lines: the opening line, eight from the loop and
  // "Yours". That makes nine continuation marks.
  const std::string n = std::to_string(k);
  m.Line("");
  m.Line("Private Function Letter" + n +
         "(ByVal Name As String, ByVal Amount As Currency) As String");
  m.Line("    Dim s As String");
  m.Line("    s = \"Dear \" & Name & \",\" & vbCrLf & _");
  for (int i = 1; i <= 8; ++i)
    m.Line("        \"line " + std::to_string(i) + " of the letter \" & CStr(Amount * " +
           std::to_string(i) + ") & vbCrLf & _");
  m.Line("        \"Yours\"");
  m.Line("    Letter" + n + " = s");
  m.Line("End Function");
}

}  // namespace detail

// A standard module of about `lines` lines (never fewer).
inline std::string GenerateStdModule(int lines) {
  // There is one declaration group per 400 requested lines, plus one: 1000 lines give 3 groups.
  TModuleText m;
  m.Line("Attribute VB_Name = \"Generated\"");
  detail::WriteOptions(m);
  const int groups = lines / 400 + 1;
  for (int g = 0; g < groups; ++g) detail::WriteDeclarationGroup(m, g, false);
  // The count is checked only between whole rounds of five routines, so the text overshoots
  // `lines` by up to one round. When the header alone reaches `lines`, no routine is written at
  // all.
  for (int k = 0; m.Count() < lines; ++k) {
    // k % groups spreads the routines over the groups, so every group's names are read.
    detail::WriteCalculation(m, k, k % groups);
    detail::WriteCaller(m, k, false);
    detail::WriteFileRoutine(m, k);
    detail::WriteOddments(m, k);
    detail::WriteLetter(m, k);
  }
  m.Line("' end of the module");
  return m.Take();
}

// A class module of about `lines` lines: events, properties, the
// constructor and destructor, and the routines of a standard module.
inline std::string GenerateClassModule(int lines) {
  // The class header block and attributes come before the options, then the events and fields that
  // the rounds below use.
  TModuleText m;
  m.Line("VERSION 1.0 CLASS");
  m.Line("BEGIN");
  m.Line("  MultiUse = -1  'True");
  m.Line("  Persistable = 0  'NotPersistable");
  m.Line("END");
  m.Line("Attribute VB_Name = \"GeneratedClass\"");
  m.Line("Attribute VB_Exposed = False");
  detail::WriteOptions(m);
  m.Line("");
  m.Line("Public Event Changed(ByVal OldValue As Long, NewValue As Long)");
  m.Line("Public Event Cleared()");
  m.Line("Public Caption As String ' shown to the user");
  m.Line("Private mItems As Collection");
  const int groups = lines / 400 + 1;
  // Each group here is written with in_class true, so mTotal is Private, and the property bodies
  // below read it by group.
  for (int g = 0; g < groups; ++g) detail::WriteDeclarationGroup(m, g, true);
  m.Line("");
  m.Line("Private Sub Class_Initialize()");
  m.Line("    Set mItems = New Collection");
  m.Line("    Caption = \"new\"");
  m.Line("End Sub");
  m.Line("");
  m.Line("Private Sub Class_Terminate()");
  m.Line("    Set mItems = Nothing");
  m.Line("End Sub");
  // Each round adds properties of every kind, a Sub and a Friend function, then four of the
  // standard module's routines; WriteOddments is left out.
  for (int k = 0; m.Count() < lines; ++k) {
    const std::string n = std::to_string(k), gn = std::to_string(k % groups);
    m.Line("");
    m.Line("' Value number " + n);
    m.Line("Public Property Get Value" + n + "() As Long");
    m.Line("    Value" + n + " = mTotal" + gn);
    m.Line("End Property");
    m.Line("");
    m.Line("Public Property Let Value" + n + "(ByVal NewValue As Long)");
    m.Line("    Dim old As Long");
    m.Line("    old = mTotal" + gn);
    m.Line("    mTotal" + gn + " = NewValue");
    // Raises the Changed event declared above, with its two arguments.
    m.Line("    If old <> NewValue Then RaiseEvent Changed(old, NewValue)");
    m.Line("End Property");
    m.Line("");
    // This Property Get has no visibility word.
    m.Line("Property Get Item" + n + "(ByVal Index As Long) As Variant");
    m.Line("    If IsObject(mItems(Index)) Then");
    m.Line("        Set Item" + n + " = mItems(Index)");
    m.Line("    Else");
    m.Line("        Item" + n + " = mItems(Index)");
    m.Line("    End If");
    m.Line("End Property");
    m.Line("");
    m.Line("Public Property Set Item" + n + "(ByVal Index As Long, ByVal NewItem As Variant)");
    m.Line("    mItems.Add NewItem, CStr(Index)");
    m.Line("End Property");
    m.Line("");
    m.Line("Public Sub Clear" + n + "(Optional ByVal Keep As Boolean = False)");
    m.Line("    If Not Keep Then Set mItems = New Collection");
    m.Line("    RaiseEvent Cleared");
    m.Line("End Sub");
    m.Line("");
    m.Line("Friend Function Count" + n + "() As Long");
    m.Line("    Count" + n + " = mItems.Count");
    m.Line("    If Count" + n + " = 0 Then Exit Function");
    m.Line("End Function");
    detail::WriteCalculation(m, k, k % groups);
    detail::WriteCaller(m, k, true);
    detail::WriteFileRoutine(m, k);
    detail::WriteLetter(m, k);
  }
  m.Line("' end of the class");
  return m.Take();
}

// --- stress shapes; the argument is the size of the stressed dimension ---

// `count` module variables declared in sorted order (Var00001, Var00002, ...),
// each then read and written once from routines of 500 statements.
inline std::string GenerateManyNames(int count) {
  // The Padded names keep the declarations in sorted order up to 99999. Beyond that a six-digit
  // name sorts by text before a five-digit one, for example "Var100000" before "Var10001".
  TModuleText m;
  m.Line("Attribute VB_Name = \"ManyNames\"");
  m.Line("Option Explicit");
  for (int i = 1; i <= count; ++i) m.Line("Private Var" + Padded(i) + " As Long");
  for (int i = 1; i <= count; ++i) {
    // A new Sub starts every 500 statements, at i = 1, 501, 1001 and so on. The previous Sub is
    // closed first, except before the first one.
    if ((i - 1) % 500 == 0) {
      if (i > 1) m.Line("End Sub");
      m.Line("");
      m.Line("Public Sub Touch" + Padded(i) + "()");
    }
    // Each variable reads the next one, and the last wraps to the first: with count 3, i = 3 reads
    // Var00001.
    m.Line("    Var" + Padded(i) + " = Var" + Padded(i % count + 1) + " + 1");
  }
  // A count of zero opens no Sub, so there is nothing to close.
  if (count > 0) m.Line("End Sub");
  return m.Take();
}

// One Select Case with `clauses` clauses of every form, each with a body.
inline std::string GenerateWideSelect(int clauses) {
  // `base` = i * 4 gives each clause four values of its own. For example, i = 1 writes "Case 4 To
  // 6, 7" and i = 2 writes "Is = 8, Is = -8", so no two clauses overlap.
  TModuleText m;
  m.Line("Attribute VB_Name = \"WideSelect\"");
  m.Line("Public Function Classify(ByVal v As Long, ByVal s As String) As Long");
  m.Line("    Select Case v");
  for (int i = 0; i < clauses; ++i) {
    const int base = i * 4;
    switch (i % 4) {
      case 0:
        m.Line("        Case " + std::to_string(base));
        break;
      case 1:
        m.Line("        Case " + std::to_string(base) + " To " + std::to_string(base + 2) + ", " +
               std::to_string(base + 3) + " ' range");
        break;
      case 2:
        m.Line("        Case Is = " + std::to_string(base) + ", Is = -" + std::to_string(base));
        break;
      default:
        m.Line("        Case " + std::to_string(base) + ", " + std::to_string(base + 1));
        break;
    }
    m.Line("            Classify = " + std::to_string(i));
  }
  // Every value above the last clause's range goes here; everything else goes to Case Else.
  m.Line("        Case Is > " + std::to_string(clauses * 4));
  m.Line("            Classify = -1");
  m.Line("        Case Else");
  m.Line("            Classify = -2");
  m.Line("    End Select");
  m.Line("End Function");
  return m.Take();
}

// One routine that builds a text by `statements` statements, each spread
// over the 24 continuation lines VB allows.
inline std::string GenerateLongConcatenation(int statements) {
  // Each statement has 25 physical lines: the opening line, 23 from the inner loop, and the
  // closing line. That uses all 24 continuations.
  TModuleText m;
  m.Line("Attribute VB_Name = \"LongConcat\"");
  m.Line("Public Function Build(ByVal Name As String, ByVal Count As Long) As String");
  m.Line("    Dim s As String");
  for (int st = 0; st < statements; ++st) {
    m.Line("    s = s & \"Part " + std::to_string(st) + " for \" & Name & vbCrLf & _");
    for (int c = 1; c < 24; ++c)
      m.Line("        \"item " + std::to_string(c) + ": \" & CStr(Count * " + std::to_string(c) +
             ") & \", \" & _");
    m.Line("        \"end of part\" & vbCrLf");
  }
  m.Line("    Build = s");
  m.Line("End Function");
  return m.Take();
}

// One routine with `labels` labels (named and numbered, in sorted order),
// each the target of a jump.
inline std::string GenerateManyLabels(int labels) {
  // Even-numbered labels are line numbers (i * 10) with their statement on the same line.
  // Odd-numbered ones are named, such as L00001, followed by a colon.
  TModuleText m;
  m.Line("Attribute VB_Name = \"ManyLabels\"");
  m.Line("Public Function Jumps(ByVal k As Long) As Long");
  m.Line("    On Error GoTo L00001");
  for (int i = 1; i <= labels; ++i) {
    const bool numbered = i % 2 == 0;
    // For example, i = 2 gives "20" and i = 3 gives "L00003". `ref` below maps an index to the
    // same name.
    const std::string name = numbered ? std::to_string(i * 10) : "L" + Padded(i);
    // A jump backwards to the previous label, forwards to the next.
    const int prev = i > 1 ? i - 1 : 1;
    const int next = i < labels ? i + 1 : labels;
    auto ref = [](int j) { return j % 2 == 0 ? std::to_string(j * 10) : "L" + Padded(j); };
    m.Line(numbered ? name + "  k = k + " + std::to_string(i) : name + ":");
    m.Line("    If k > " + std::to_string(i) + " Then GoTo " + ref(next));
    m.Line("    If k < 0 Then GoTo " + ref(prev));
    // Every hundredth label also resumes at the previous label.
    if (i % 100 == 0) m.Line("    Resume " + ref(prev));
  }
  m.Line("    Jumps = k");
  m.Line("End Function");
  return m.Take();
}

// About `total_bytes` of text in lines of about `line_bytes` bytes each:
// long concatenations, long runs of statements separated by colons, long
// string literals and long comments, in turn.
inline std::string GenerateLongLines(int line_bytes, int total_bytes = 1 << 20) {
  // The four kinds of line take turns. `written` counts only these lines, each plus 2 for its line
  // end, so the header and footer add to the total.
  TModuleText m;
  m.Line("Attribute VB_Name = \"LongLines\"");
  m.Line("Public Function Wide(ByVal Name As String) As String");
  m.Line("    Dim s As String, n As Long");
  const size_t width = static_cast<size_t>(line_bytes);
  std::string line;
  size_t written = 0;
  for (int kind = 0; written < static_cast<size_t>(total_bytes); kind = (kind + 1) % 4) {
    line.clear();
    switch (kind) {
      case 0: {
        // Terms grow with the line so the expression stays below the
        // operator limit (2000) however long the line is.
        const size_t terms = width / 40 < 1500 ? width / 40 + 1 : 1500;
        // The literal's length makes the literal terms, which are every other term, fill the
        // width. With width 4000 and 101 terms, 8000 / 101 = 79, so each literal holds 55
        // characters. At 28 or less the length falls back to 4.
        const size_t literal = 2 * width / terms > 28 ? 2 * width / terms - 24 : 4;
        line = "    s = s";
        // The loop ends at the width or after 1900 terms, whichever comes first. Each term adds
        // one '&'.
        for (size_t t = 0; line.size() < width && t < 1900; ++t) {
          line += t % 2 == 0
                      ? " & \"" + std::string(literal, static_cast<char>('a' + t % 26)) + "\""
                      : " & CStr(n + " + std::to_string(t) + ")";
        }
        break;
      }
      case 1:
        line = "    n = 0";
        // Colon-separated statements continue until the width is reached, with their numbers
        // wrapping at 1000.
        for (size_t t = 0; line.size() < width; ++t)
          line += ": n = n + " + std::to_string(t % 1000);
        break;
      case 2:
        line = "    s = \"";
        while (line.size() < width) line += "0123456789 \"\"quoted\"\" ABCDEFGHIJKLMNOPQRSTUVWXYZ ";
        line += "\"";
        break;
      default:
        line = "    ' ";
        while (line.size() < width) line += "a comment that goes on and on ";
        break;
    }
    m.Line(line);
    // The 2 is the "\r\n" that Line appends.
    written += line.size() + 2;
  }
  m.Line("    Wide = s");
  m.Line("End Function");
  return m.Take();
}

// A class of `pairs` Property Get/Let pairs with empty bodies: the shape
// whose time once grew with the square of its member count.
inline std::string GenerateClassMembers(int pairs) {
  TModuleText m;
  m.Line("VERSION 1.0 CLASS");
  m.Line("BEGIN");
  m.Line("  MultiUse = -1  'True");
  m.Line("END");
  m.Line("Attribute VB_Name = \"Members\"");
  // Four lines per pair, named P0, P1 and so on, with both properties of a pair sharing one name.
  for (int i = 0; i < pairs; ++i) {
    const std::string n = std::to_string(i);
    m.Line("Public Property Get P" + n + "() As Long");
    m.Line("End Property");
    m.Line("Public Property Let P" + n + "(ByVal v As Long)");
    m.Line("End Property");
  }
  return m.Take();
}

// One enumeration of `members` members, and a routine that reads a few.
inline std::string GenerateLargeEnum(int members) {
  TModuleText m;
  m.Line("Attribute VB_Name = \"LargeEnum\"");
  m.Line("Public Enum Big");
  // Each member's explicit value equals its index, and Pick reads the middle one, members / 2.
  for (int i = 0; i < members; ++i)
    m.Line("    bgMember" + std::to_string(i) + " = " + std::to_string(i));
  m.Line("End Enum");
  m.Line("Public Function Pick() As Big");
  m.Line("    Pick = bgMember" + std::to_string(members / 2));
  m.Line("End Function");
  return m.Take();
}

// A form of `controls` controls: buttons in frames of 20, each with a Click
// handler, and a control array of a tenth of them sharing one handler that
// reaches its elements by index in code.
inline std::string GenerateForm(int controls) {
  TModuleText m;
  m.Line("VERSION 5.00");
  m.Line("Begin VB.Form frmGenerated");
  m.Line("   Caption = \"Generated\"");
  m.Line("   ClientHeight = 9000");
  m.Line("   ClientWidth = 12000");
  // A tenth of the controls, rounded down, form the option-button array, and the rest are buttons.
  // For example, 25 controls give 2 options and 23 buttons, with buttons 0–19 in fra0 and 20–22 in
  // fra1.
  const int arrays = controls / 10;
  // A single counter runs across frames, buttons and options, so every TabIndex on the form is
  // distinct.
  int tab = 0;
  for (int i = 0; i < controls - arrays; ++i) {
    // A frame opens every 20 buttons, and the previous frame is closed first.
    if (i % 20 == 0) {
      if (i > 0) m.Line("   End");
      m.Line("   Begin VB.Frame fra" + std::to_string(i / 20));
      m.Line("      Caption = \"Group\"");
      m.Line("      TabIndex = " + std::to_string(tab++));
    }
    m.Line("      Begin VB.CommandButton cmd" + std::to_string(i));
    m.Line("         Caption = \"Button " + std::to_string(i) + "\"");
    // Twenty positions per frame, 60 apart, starting at 120.
    m.Line("         Left = " + std::to_string(120 + (i % 20) * 60));
    m.Line("         TabIndex = " + std::to_string(tab++));
    m.Line("         Top = 240");
    m.Line("      End");
  }
  // The last frame is closed only if any button opened one.
  if (controls - arrays > 0) m.Line("   End");
  for (int i = 0; i < arrays; ++i) {
    // All of these share the name optPick and differ only by Index, forming one control array.
    m.Line("   Begin VB.OptionButton optPick");
    m.Line("      Index = " + std::to_string(i));
    m.Line("      TabIndex = " + std::to_string(tab++));
    m.Line("   End");
  }
  m.Line("End");
  m.Line("Attribute VB_Name = \"frmGenerated\"");
  for (int i = 0; i < controls - arrays; ++i) {
    m.Line("Private Sub cmd" + std::to_string(i) + "_Click()");
    m.Line("    Caption = \"" + std::to_string(i) + "\"");
    // The handler sets element i % arrays. This line is skipped when there is no array, since the
    // modulo would divide by zero.
    if (arrays > 0) m.Line("    optPick(" + std::to_string(i % arrays) + ").Value = True");
    m.Line("End Sub");
  }
  // One handler serves the whole array, receiving the element's Index.
  m.Line("Private Sub optPick_Click(Index As Integer)");
  m.Line("    optPick(Index).Caption = \"picked\"");
  m.Line("End Sub");
  return m.Take();
}

}  // namespace kestrel::bench
