Attribute VB_Name = "Shared"
Public Counter As Long
