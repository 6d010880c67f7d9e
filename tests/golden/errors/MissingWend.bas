Sub S()
    While a
