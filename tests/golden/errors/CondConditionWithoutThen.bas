#If Win32
#End If
