Attribute VB_Name = "Same"
Public Sub HelloA()
End Sub
