Attribute VB_Name = "Operators"
Private Type TPoint
    X As Long
    Y As Long
End Type
Private Enum Dir
    dNorth
    dSouth
End Enum
Private Declare Function SetTimer Lib "user32" (ByVal hWnd As Long, ByVal nIDEvent As Long, ByVal uElapse As Long, ByVal lpTimerFunc As Long) As Long
Private Declare Function lstrlen Lib "kernel32" Alias "lstrlenA" (ByVal lpString As String) As Long
Private Declare Sub Poke Lib "k" (ByVal Target As Any, ByVal Source As Any)

Private Sub TimerProc()
End Sub

Private Function Pick(ByVal a As Long, Optional ByVal b As Long = 7, Optional c As String = "x") As String
End Function

Private Function Sum(ByVal First As Long, ParamArray Rest() As Variant) As Long
End Function

Public Sub Arithmetic()
    Dim a As Integer, b As Long, c As Double, d As Single, s As String, v As Variant
    Dim t As Date, m As Currency, by As Byte, f As Boolean
    Dim arr(5) As Long, pt As TPoint, o As Object
    b = a + b * c
    c = (a + b) * c
    c = a - b / c
    b = a \ b Mod 3
    b = c \ 2 + d Mod b + b \ 2.5 + m Mod 7 ' fractions are rounded first
    b = (c + 1) \ (d * 2) + t Mod 7 + v \ 2
    c = 2 ^ 3 * 4
    c = c ^ 2
    s = s & "x" & a
    f = a = b And c <> d
    f = Not f Or f Xor f
    f = f Eqv f
    f = f Imp f
    f = o Is Nothing
    f = s Like "a*"
    b = -a
    b = +a
    b = &HFF + &HFFFFFFFF + &O17 + 32767 + 32768
    c = 1.5 + 1E+20 + 0.0001 + 2.5E-7
    t = #12/25/2008# + #1/1/2008 10:30:00 PM#
    f = True Or False
    s = "it's ""quoted"""
    Set o = Nothing
    b = Abs(a) + Int(c) + Fix(c) + Sgn(c) + Len(s) + LenB(s) + Len(pt) + LenB(b)
    b = LBound(arr) + UBound(arr)
    s = Mid$(s, 2, 1) & Mid$(s & s, 1, 1) & Mid$("abc", 2, 1) & Mid$(s, 2, 3) & Mid$(s, 2)
    s = String$(3, "x") & String(2, s)
    v = Array(1, "two", 3#)
    v = Array()
    t = Date
    s = Input(5, #1)
    b = Seek(1) + Seek(f) + Seek(b + 1)
    b = arr(1) + v(2) + pt.X
    b = dNorth + Dir.dSouth
    b = SetTimer(0, 1, 100, AddressOf TimerProc)
    b = lstrlen(s) + lstrlen("lit")
    Poke s, b
    Poke "x", AddressOf TimerProc
    s = Pick(1) & Pick(1, , "y") & Pick(a:=1, c:="z") & Pick(c:="w", a:=2)
    b = Sum(1) + Sum(1, 2, 3, 4)
    f = TypeOf o Is Collection
    Set o = New Collection
    s = Me.Caption
    s = Left$(s, 1) & Trim(s)
End Sub

Public Sub Conversions()
    Dim a As Integer, b As Long, c As Double, d As Single, s As String, v As Variant
    Dim t As Date, m As Currency, by As Byte, f As Boolean, o As Object
    f = CBool(a) + CBool(s) + CBool(f) + CBool(c)
    by = CByte(s) + CByte(a) + CByte(c)
    t = CDate(v) + CDate(s) + CDate(c)
    v = CDec(s)
    c = CDbl(s) + CDbl(v) + CDbl(b)
    a = CInt(s) + CInt(b) + CInt(c)
    b = CLng(s) + CLng(f) + CLng(d)
    d = CSng(s) + CSng(v) + CSng(a)
    s = CStr(s) & CStr(1) & CStr(t) & CStr(m) & CStr(c) & CStr(v) & CStr(o)
    v = CVar(v) + CVar(a)
    v = CVErr(5)
End Sub

Public Function Recurse(ByVal n As Long) As Long
    If n > 0 Then Recurse = Recurse(n - 1) + n
    Recurse = Recurse + 1
End Function
