#Const 1 = 2
