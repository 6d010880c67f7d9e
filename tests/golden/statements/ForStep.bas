Attribute VB_Name = "ForStep"

Public Function Walk(ByVal first As Long, ByVal last As Long, ByVal s As Long) As Long
    Dim i As Long, x As Double
    For i = first To last Step s ' either way
        Walk = Walk + i
    Next i
    For i = 10 To 1 Step -s
    Next
    For i = 0 To 10 Step 2
    Next
    For i = 10 To 0 Step -2
    Next
    For x = 1 To 0 Step -0.5
    Next
    For i = 1 To 10 Step s * 2
        If i > 5 Then Exit For
    Next
    Dim lim As Double
    lim = last / 2
    For x = 0 To lim Step 0.5 ' the limit keeps its fraction
    Next
End Function
