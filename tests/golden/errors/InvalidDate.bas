Const D = #2/30/2001#
