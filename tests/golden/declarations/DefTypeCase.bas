Attribute VB_Name = "DefTypeCase"
DefLng a-z
DefStr S

Public count, Size, sName
Public Function total(x)
End Function
