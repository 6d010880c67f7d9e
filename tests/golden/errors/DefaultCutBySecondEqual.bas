Sub P(Optional f As Boolean = x = y)
End Sub
