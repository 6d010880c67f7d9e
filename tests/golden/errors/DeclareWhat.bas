Declare Property X Lib "k"
