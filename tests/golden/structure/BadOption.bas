Option Strict
