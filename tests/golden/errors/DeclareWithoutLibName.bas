Declare Sub X Lib K
