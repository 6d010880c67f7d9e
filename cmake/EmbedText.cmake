# Writes a C++ source that holds a text file's bytes, its lines ending in CR
# LF as every file the program writes: the run-time unit the program writes
# beside every project it converts.
# Usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=identifier -P EmbedText.cmake
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${hex}")
if(NOT bytes MATCHES "'\\\\x0d'")
  string(REPLACE "'\\x0a'," "'\\x0d','\\x0a'," bytes "${bytes}")
endif()
string(REGEX MATCHALL "," commas "${bytes}")
list(LENGTH commas size)
# A line break every 32 bytes keeps the generated file readable to tools.
string(REGEX REPLACE "(('[^']*',){32})" "\\1\n" bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
  "// Generated from ${INPUT} by cmake/EmbedText.cmake; do not edit.\n"
  "#include <cstddef>\n"
  "namespace kestrel {\n"
  "extern const char ${NAME}[] = {\n${bytes}0};\n"
  "extern const size_t ${NAME}Size = ${size};\n"
  "}  // namespace kestrel\n")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
