// Reads the designer part of a form or user control file, up to the End of
// its outermost Begin block, and leaves the buffer at the first line of code.
#pragma once

#include "source/Buffers.h"
#include "tree/vbFormDefs.h"

namespace kestrel {

// The header is made in the arena in force, which owns it from then on.
// Raises EvbError at the position of a malformed header. On return the
// buffer's position and line count stand where the code begins, as if the
// lexer had read the header's lines itself.
TvbFormHeader* ParseFormHeader(TvbSourceBuffer& buffer);

}  // namespace kestrel
