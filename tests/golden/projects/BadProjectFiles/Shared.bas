Attribute VB_Name = "Shared"
Public Sub HelloShared()
End Sub
