Attribute VB_Name = "Broken"
Public Sub Oops()
    x = (1 +
End Sub
