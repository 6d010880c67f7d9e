Sub S()
    With a
