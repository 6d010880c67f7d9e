Attribute VB_Name = "OptionCompareText"
Option Explicit
Option Compare Text

' Texts compare without regard to case here, as VB does under this option.
Public Function Kind(ByVal s As String, ByVal v As Variant, ByVal n As Long) As Long
    Select Case s
        Case "blur", "Sharpen"
            Kind = 1
        Case "a" To "m"
            Kind = 2
        Case Is > "x"
            Kind = 3
    End Select
    If s <> v Then Kind = 4
    If s & "x" = "AX" Or s <= "b" Then Kind = 5
    If Len(s) = 3 Or n > 2 Or v = n Then Kind = 6 ' numbers compare as before
End Function
