Attribute VB_Name = "ConditionalCompilation"
Option Explicit
#Const DEBUG_MODE = 1
#Const LEVEL = DEBUG_MODE * 2 + 1
#Const NAME = "beta"

#If VBA7 Then
    Private Declare PtrSafe Function GetTickCount Lib "kernel32" () As Long
#ElseIf Win32 And Not Mac Then
    Private Declare Function GetTickCount Lib "kernel32" () As Long
#Else
    this line is not VB at all (
#End If

Public Type TItem
#if LEVEL = 3 then
    id As Long
#else
    id As Integer
#end if
End Type

Public Enum EColor
    Red
#If NAME < "c" Then
    Green
#End If
#If Undefined Then
    Blue
#End If
End Enum

Public Function Ticks() As Long
    #If Win64 Then
        Ticks = 64
        #If True Then
            nested, still inactive
        #End If

    #ElseIf Win16 Or Mac Then
        Ticks = 16
    #Else
        #If DEBUG_MODE = True Then
            Ticks = -1
        #ElseIf DEBUG_MODE Then   ' True is -1, so this one
            Ticks = GetTickCount
        #End If
    #End If
End Function
