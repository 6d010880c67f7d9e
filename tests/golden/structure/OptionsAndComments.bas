' Module comment before options
Option Explicit
Option Base 1
Option Compare Text
Option Private Module
DefInt A-C, X
DefLng Z-A
Attribute VB_Name = "Opts"
' trailing comment one
' trailing comment two
