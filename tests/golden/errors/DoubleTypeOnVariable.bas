Dim x$ As String
