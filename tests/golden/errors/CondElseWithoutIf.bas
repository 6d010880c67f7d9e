#Else
