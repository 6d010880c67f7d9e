Attribute VB_Name = "Walk"
Option Explicit

Public Function Depth(ByVal n As Node) As Long
    Dim t As Tree
    Set t = n.Root
    Depth = n.Owner.Count + t.Count
End Function
