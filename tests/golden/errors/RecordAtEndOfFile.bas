Type T
    X As Long
