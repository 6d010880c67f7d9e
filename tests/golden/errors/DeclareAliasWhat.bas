Declare Sub X Lib "k" Alias 5
