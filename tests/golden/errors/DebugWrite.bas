Sub S()
    Debug.Write x
End Sub
