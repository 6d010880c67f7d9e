#If 0 Then
#End If
#End If
