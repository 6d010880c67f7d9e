#If Win32 Then
#Else
#ElseIf Win64 Then
#End If
