Const Mask = &HFFFFFFFF
Const Big = &H100000000
