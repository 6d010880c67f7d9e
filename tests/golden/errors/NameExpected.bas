Dim x As 5
