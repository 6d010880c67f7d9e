Attribute VB_Name = "Fine2"
Public Sub HelloFine2()
End Sub
