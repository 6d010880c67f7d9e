Attribute VB_Name = "ByteOrderMark"
Public Const Cafe = "é"
