#If LEVEL > Then
#End If
