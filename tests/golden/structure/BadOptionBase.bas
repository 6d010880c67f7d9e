Option Base x
