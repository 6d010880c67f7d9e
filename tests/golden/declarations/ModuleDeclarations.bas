Attribute VB_Name = "ModuleDeclarations"
Option Explicit
Option Base 1

' Limits of the table
Public Const MAX_ROWS As Long = 500 ' rows at most
Const TITLE = "Report", VERSION_TEXT$ = "1.0"
Private Const HIDDEN = &HFF

Public Enum Colour ' palette
    Red
    Green = 5 ' explicit
    ' before blue
    Blue
    ' end of colours
End Enum

Private Enum Hidden
    One = 1
End Enum

Public Type Point3D ' a point
    X As Double
    Y As Double ' second
    Name As String * 20
    Flags(3) As Byte
    Visible As Boolean
    Type As Integer
End Type

' Comments above a multi-declarator line
Public Total As Long, Count%
Private mCache() As String
Global gReady As Boolean
Dim mGrid(10, 0 To 4) As Single
Dim mAnything
Public mConn As New Collection
Private mStamp As Date, mMoney As Currency, mObj As Object, mVar As Variant

Public Declare Function GetTickCount Lib "kernel32" () As Long
Private Declare Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (Destination As Any, ByVal Source As Any, ByVal Length As Long)
Declare Function MessageBox Lib "user32" Alias "MessageBoxA" (ByVal hWnd As Long, ByVal Text As String, ByVal Caption As String, ByVal Flags As Long) As Long
Private Declare Function SetFlag Lib "my.dll" (ByVal Enabled As Boolean, Name As String) As Integer

' Adds two numbers.
Public Function Add(ByVal a As Long, Optional b As Long = 2) As Long ' sum
    Const LOCAL_ONE = 1
    Dim tmp As Long, other ' two locals
End Function

Private Sub Helper(ParamArray Rest() As Variant)
End Sub

Sub Defaults(Optional ByVal Flag As Boolean, Optional Text As String, Optional ByVal Ratio As Double = 1.5, Optional v As Variant, Optional o As Object)
End Sub

Public Static Function Counter() As Integer
    Dim calls As Long
    Dim label As String
    Dim pt As Point3D
End Function

Friend Function Grid(a() As Integer, ByRef s$) As Single()
End Function

Private Function Mixed%(x#, y!)
End Function
' closing comments of the module
