DefDec A-Z
