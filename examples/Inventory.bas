Attribute VB_Name = "Inventory"
' Keeps a small stock list and writes it to a text file.
Option Explicit

Public Const MAX_ITEMS As Integer = 100
Private Const REPORT_TITLE = "Stock report"

Public Enum StockState
    ssEmpty
    ssLow = 5
    ssFull
End Enum

Public Type StockItem
    Name As String * 32
    Count As Long
    Price As Currency
End Type

Private mItems(1 To MAX_ITEMS) As StockItem
Private mItemCount As Integer

' Adds an item, or raises its count when it is already listed.
Public Function AddItem(ByVal ItemName As String, ByVal Count As Long, _
                        Optional ByVal Price As Currency = 0) As Boolean
    Dim i As Integer
    For i = 1 To mItemCount
        If Trim$(mItems(i).Name) = ItemName Then
            mItems(i).Count = mItems(i).Count + Count
            AddItem = True
            Exit Function
        End If
    Next i
    If mItemCount >= MAX_ITEMS Then
        AddItem = False
    Else
        mItemCount = mItemCount + 1
        With mItems(mItemCount)
            .Name = ItemName
            .Count = Count
            .Price = Price
        End With
        AddItem = True
    End If
End Function

Public Function StateOf(ByVal Count As Long) As StockState
    Select Case Count
        Case 0
            StateOf = ssEmpty
        Case 1 To 5
            StateOf = ssLow
        Case Else
            StateOf = ssFull
    End Select
End Function

Public Function TotalValue() As Double
    Dim i As Integer, Total As Double
    i = 1
    Do While i <= mItemCount
        Total = Total + mItems(i).Count * mItems(i).Price
        i = i + 1
    Loop
    TotalValue = Total
End Function

Public Sub WriteReport(ByVal FileName As String)
    Dim f As Integer, i As Integer
    On Error GoTo Failed
    f = FreeFile
    Open FileName For Output As #f
    Print #f, REPORT_TITLE
    For i = 1 To mItemCount
        Print #f, Trim$(mItems(i).Name); Tab(34); mItems(i).Count
    Next
    Close #f
    Exit Sub
Failed:
    MsgBox "Could not write " & FileName & ": " & Err.Description
End Sub
' Reads the names back from a report; returns how many were read.
Public Function LoadNames(ByVal FileName As String, Names() As String) As Long
    Dim f As Integer, lineText As String, n As Long, i As Long
    On Error Resume Next
    f = FreeFile
    Open FileName For Input As #f
    Line Input #f, lineText ' skip the title
    ReDim Names(0 To 9)
    While Not EOF(f)
        Line Input #f, lineText
        If n > UBound(Names) Then ReDim Preserve Names(0 To n * 2)
        Names(n) = Trim$(Left$(lineText, 32))
        n = n + 1
    Wend
    Close #f
    ' Upper-case the first letter of every other name.
    For i = 0 To n - 1 Step 2
        Mid$(Names(i), 1, 1) = UCase$(Left$(Names(i), 1))
    Next i
    Debug.Print "Loaded"; n; "names"
    If n = 0 Then Erase Names
    LoadNames = n
End Function

Public Sub ResetStock()
    Call ClearItems
    mItemCount = 0
End Sub

Private Sub ClearItems()
    Dim i As Integer
    For i = MAX_ITEMS To 1 Step -1
        mItems(i).Count = 0
    Next
End Sub
