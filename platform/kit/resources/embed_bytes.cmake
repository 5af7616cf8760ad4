# Writes a file's bytes as a C++ array, so that a picture of the kit's own is
# compiled into qorvalin_kit (a static library's resources would not
# reach the executable).
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<function name> -P embed_bytes.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(source_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Made at build time from ${source_name}; do not edit.
#include \"platform/kit/resources/embedded.h\"

namespace kit {
namespace {
const std::uint8_t kBytes[${size}] = {
    ${bytes}
};
}  // namespace

std::span<const std::uint8_t> ${NAME}() { return kBytes; }

}  // namespace kit
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
