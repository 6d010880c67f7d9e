Private Declare PtrSafe Function GetDC Lib "user32" (ByVal hWnd As LongPtr) As LongPtr
Public Declare PtrSafe Sub CopyMemory Lib "kernel32" Alias "RtlMoveMemory" (ByVal dest As LongPtr, ByVal src As LongPtr, ByVal size As LongLong)
Public handles() As LongPtr

Public Function Widen(ByVal p As Long) As LongLong
    Dim h As LongPtr
    h = CLngPtr(p)
    Widen = CLngLng(h) * 2
End Function
