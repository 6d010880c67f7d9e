Option Compare Words
