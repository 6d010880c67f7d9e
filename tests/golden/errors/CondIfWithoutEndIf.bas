#If Win32 Then
Dim x As Long
