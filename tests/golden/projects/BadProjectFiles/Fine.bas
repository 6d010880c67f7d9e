Attribute VB_Name = "Fine"
Public Sub HelloFine()
End Sub
