Attribute VB_Name = "FlagDefaults"
Public Enum EFlags
    fRead = 1
    fWrite = 2
End Enum

' Real code writes flag sets and comparisons as parameter defaults.
Public Sub OpenStore(Optional ByVal flags As EFlags = fRead Or fWrite, Optional ByVal same As Boolean = 1 = 1)
End Sub
