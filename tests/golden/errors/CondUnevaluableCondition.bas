#Const A = "x"
#If A + 1 Then
#End If
