Attribute VB_Name = "Same"
Public Sub HelloB()
End Sub
