Attribute VB_Name = "LabelsOnRewrites"

Public Function Retry(ByVal n As Long, ByVal s As Long) As Long
    Dim i As Long
Again:
    Select Case n ' the choice
        Case 1 ' one
            n = NextValue(n)
            GoTo Again
        Case 2 ' two
            Retry = 2
    End Select
Restart:
    For i = 0 To n Step 2
        If i = 4 Then n = n - 1: GoTo Restart
    Next
10  For i = 1 To n Step s
    Next
End Function
