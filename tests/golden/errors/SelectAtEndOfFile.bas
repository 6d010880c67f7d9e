Sub S()
    Select Case x
