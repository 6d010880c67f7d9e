Private Declare PtrSafe Function GetDC Lib "user32" (ByVal hWnd As LongPtr) As LongPtr
Public Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (ByVal dest As LongPtr, ByVal src As LongPtr, ByVal size As LongLong)
Private Declare PtrSafe Function SysReAllocString Lib "oleaut32" (ByVal pBSTR As LongPtr, Optional ByVal psz As LongPtr) As Long
Public handles() As LongPtr
Public totals() As longlong
Public window(1 To 4) As LONGPTR

Public Type BlockInfo
    Address As LongPtr
    Length As LongLong
    Parts(3) As LongLong
    Owners() As LongPtr
End Type

Public Function Widen(ByVal p As Long) As LongLong
    Dim h As LongPtr
    h = CLngPtr(p)
    Widen = CLngLng(h) * 2
End Function

Public Function Handles2(Optional ByVal first As LongPtr) As LongPtr()
    Handles2 = handles
End Function

Public Function Describe(info As BlockInfo, ByVal scale As Single) As String
    Static calls As LongLong
    Dim parts As Long
    calls = calls + 1
    parts = CLng(info.Length \ 4)
    Describe = "at " & info.Address & ", " & CStr(calls) & " calls, " & info.Length * scale & " scaled, " & CLngPtr(parts)
End Function
