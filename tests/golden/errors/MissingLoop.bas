Sub S()
    Do
