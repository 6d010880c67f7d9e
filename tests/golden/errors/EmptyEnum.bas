Enum E
End Enum
