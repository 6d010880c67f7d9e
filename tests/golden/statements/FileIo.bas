Attribute VB_Name = "FileIo"
Private Type Rec
    Id As Long
End Type

Public Sub Files(ByVal Path As String)
    Dim f As Integer, s As String, r As Rec, n As Long
    f = FreeFile
    Open Path For Input As #1
    Open Path For Output As f
    Open Path For Append Access Write Lock Read Write As #2
    Open Path For Binary Access Read Write Lock Read As 3 Len = 128
    Open Path For Random Shared As #4 Len = Len(r)
    Open Path As #5
    Line Input #1, s
    Input #1, s, n
    Print #2, "a"; "b"
    Print #2, "a";
    Print #2, "a",
    Print #2,
    Print #2, Spc(3); s; Tab(10); n; Tab
    Write #2, s, n
    Write #2,
    Get #3, , r
    Get 3, 5, r
    Put #3, n + 1, r
    Seek #3, 10
    Lock #3, 3 To 7
    Unlock #3
    Width #2, 80
    Close #1, #2
    Close f
    If n Then Close
    n = 1
    Close
End Sub
