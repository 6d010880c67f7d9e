Attribute VB_Name = "RuntimeCalls"
' Calls whose Delphi forms mean something else than VB's, so the unit hands
' them to the run-time unit. tests/runtime/run_converted.sh converts this
' module, compiles it with VBRuntime and compares what it prints with what
' VB prints (converted_expected.txt).
Option Explicit

Private mCode As String * 6
Private mCalls As Long
Private mStep As Long

' The C library stands in for the Windows API: an ANSI entry point reads the
' whole text, takes a number as its text, and fills a buffer made room in.
Private Declare Function strlen Lib "c" (ByVal s As String) As Long
Private Declare Function strcpy Lib "c" (ByVal dest As String, ByVal src As String) As Long

' The Mid statement replaces in place and keeps the length.
Public Function MidStatement() As String
    Dim s As String
    s = "abcdef"
    Mid(s, 2, 1) = "xyz"
    Mid$(s, 5) = "123456"
    MidStatement = s
End Function

' Conversions read text as VB does: hexadecimal, blanks around.
Public Function HexText() As Long
    HexText = CLng("&H1F") + CInt(" 12 ")
End Function

' Chr is the ANSI character: 150 is the en dash.
Public Function AnsiCode() As Long
    AnsiCode = AscW(Chr(150)) + Asc(Chr$(65))
End Function

' A String * 6 is always six characters long.
Public Function FixedText() As String
    mCode = "ab"
    FixedText = "[" & mCode & "]" & Len(mCode)
    mCode = "abcdefgh"
    FixedText = FixedText & mCode
End Function

Public Function Padded() As String
    Dim s As String, t As String
    s = "12345"
    t = "12345"
    LSet s = "ab"
    RSet t = "ab"
    Padded = "[" & s & "][" & t & "]"
End Function

' Names with "$" or VBA's qualifier, named and left-out arguments.
Public Function LibraryNames() As String
    Dim s As String
    s = Left$("abc", 2) & Trim$("  x ") & UCase$(VBA.Right$("xyz", 1)) & Str$(5)
    s = s & "," & Replace("aAaA", "a", "x", Compare:=vbTextCompare)
    s = s & "," & Replace("aaaa", "a", "b", , 2)
    LibraryNames = s & "," & InStr(1, "xABC", "b", vbTextCompare) & "," & IsNumeric("1e3")
End Function

Public Function CollectionItems() As String
    Dim c As New Collection, d As Scripting.Dictionary, s As String
    c.Add "one", "k1"
    c.Add Item:="two", Key:="K2"
    s = c("K1")
    s = s & c.Item("k2")
    Set d = CreateObject("Scripting.Dictionary")
    d.Add Key:="a", Item:=c.Count
    CollectionItems = s & d("a")
End Function

' Files by number: VB's print zones, Write's quotes, Input's fields.
Public Function FileRoundTrip(ByVal Path As String) As String
    Dim f As Integer, a As String, n As Long, s As String
    f = FreeFile
    Open Path For Output As #f
    Print #f, "x"; 1, "y"
    Write #f, "a,b", 42
    Close #f
    Open Path For Input As #f
    Line Input #f, s
    Input #f, a, n
    If Not EOF(f) Then s = "more"
    Close #f
    FileRoundTrip = s & "|" & a & "|" & n & "|" & FileLen(Path)
End Function

' And and Or evaluate both operands.
Public Function BothOperands() As Long
    mCalls = 0
    If Touch(False) And Touch(True) Then mCalls = mCalls + 10
    If Touch(True) Or Touch(False) Then mCalls = mCalls + 100
    BothOperands = mCalls
End Function

Private Function Touch(ByVal Value As Boolean) As Boolean
    mCalls = mCalls + 1
    Touch = Value
End Function

'' Literals keep their type and value: a Double in a Variant, a date before
' 1899 with its time of day.
Public Function Literals() As String
    Dim v As Variant, d As Date
    v = 2#
    d = #1/1/1800 6:00:00 AM#
    Literals = VarType(v) & "," & Format(d, "yyyy-mm-dd hh:nn:ss")
End Function

'' A Static Variant keeps its value between calls, from Empty.
Public Function Counted() As Variant
    Static calls As Variant
    If IsEmpty(calls) Then calls = 0
    calls = calls + 1
    Counted = calls
End Function

Public Sub PrintItems()
    Debug.Print "a"; 1, "b"
    Debug.Print "c";
    Debug.Print "d"
    Debug.Print , "e"
End Sub

Public Function AnsiApi() As String
    Dim buf As String, fixed As String * 5
    buf = Space$(8)
    strcpy buf, "abc"
    strcpy fixed, "xy"
    AnsiApi = strlen("kernel32") & " " & strlen(12345) & " " & Len(buf) & " " & _
        Left$(buf, InStr(buf, Chr$(0)) - 1) & " " & Left$(fixed, 2) & AscW(Mid$(fixed, 3, 1))
End Function

' A For loop reads its limit once and leaves its counter one step past the
' last value, whatever variable it is; the body may set it.
Public Function Counters() As String
    Dim i As Long, k As Integer, x As Double, n As Long
    n = 3
    For i = 1 To n
        n = 10
    Next
    Counters = i & ","
    For k = 10 To 1 Step -1
        If k = 4 Then Exit For
    Next
    Counters = Counters & k & ","
    For k = 1 To 10
        If k = 2 Then k = 8
    Next
    Counters = Counters & k & ","
    For x = 0.5 To 2
    Next
    Counters = Counters & x & ","
    For mStep = 1 To 2
    Next
    Counters = Counters & mStep
End Function

' Error handling: a handler at the end, one that resumes at a clean-up block,
' On Error Resume Next, and an error raised for a caller's handler.
Public Function SafeDivide(ByVal a As Long, ByVal b As Long) As String
    On Error GoTo Failed
    SafeDivide = CStr(a \ b)
    Exit Function
Failed:
    SafeDivide = "error " & Err.Number
End Function

Public Function WithCleanup(ByVal path As String) As String
    Dim f As Integer, opened As Boolean
    On Error GoTo EH
    f = FreeFile
    Open path For Input As #f
    opened = True
    WithCleanup = "opened"
Done:
    If opened Then Close #f
    WithCleanup = WithCleanup & " closed"
    Exit Function
EH:
    WithCleanup = "failed " & Err.Number
    Resume Done
End Function

Public Function Tries() As Long
    Dim x As Long, zero As Long
    On Error Resume Next
    x = 1 \ zero
    If Err.Number <> 0 Then Tries = Err.Number
    Err.Clear
    x = CLng("abc")
    Tries = Tries * 100 + Err.Number
    On Error GoTo 0
End Function

Private Sub Raises()
    Err.Raise 1001, "Errs", "custom"
End Sub

Public Function Caller() As String
    On Error GoTo Oops
    Raises
    Caller = "no error"
    Exit Function
Oops:
    Caller = Err.Number & " " & Err.Source & " " & Err.Description
End Function

' "&" and CStr write numbers as VB does, and "&" takes a Null as nothing.
Public Function NumberText() As String
    Dim d As Double, f As Single, v As Variant, n As Variant
    d = 0.000015
    f = 3.14159
    v = 1E+16
    n = Null
    NumberText = d & "|" & f & "|" & v & "|" & CStr(0.1) & "|" & n & "|" & CStr(2.5E-07)
End Function

' CInt, CLng and CByte of a fraction round halves to even, and raise error 6
' where the value does not fit.
Public Function Conversions() As String
    Dim d As Double
    d = 2.5
    Conversions = CInt(d) & "," & CInt(d + 1) & "," & CLng(-d) & "," & CByte(d * 100)
    d = 40000
    On Error GoTo Overflow
    Conversions = Conversions & "," & CInt(d)
    Exit Function
Overflow:
    Conversions = Conversions & ",error " & Err.Number
End Function
