# Writes a text file into a C++ source as a NUL-terminated array of bytes,
# so that a program can show what a document says without copying it by
# hand:
#   cmake -DINPUT=docs/keywords.md -DOUTPUT=reference_text.cpp
#         -DNAMESPACE=kalendro::cli -DNAME=kReferenceMarkdown -P embed_text.cmake
# defines `extern const char NAME[]` in NAMESPACE.
file(READ "${INPUT}" bytes HEX)
get_filename_component(NAME_OF_INPUT "${INPUT}" NAME)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
# A line of the source for each line of the text.
string(REPLACE "'\\x0a'," "'\\x0a',\n" bytes "${bytes}")
file(WRITE "${OUTPUT}"
     "// Generated from ${NAME_OF_INPUT} by cmake/embed_text.cmake; not to be edited.\n"
     "namespace ${NAMESPACE} {\n"
     "extern const char ${NAME}[];\n"
     "const char ${NAME}[] = {\n${bytes}'\\0'};\n"
     "}  // namespace ${NAMESPACE}\n")


