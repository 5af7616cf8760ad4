// Build-time tool: writes the program's stored layout block.
//   layout_encoder <output file> <skin directory>
#include <cstdio>
#include <exception>
#include <fstream>

#include "panel/main_window_layout.h"

// Builds the main window layout from the skin directory, encodes it as a layout block and writes
// those bytes over the output file; exits 2 on a wrong argument count, 1 if encoding throws or
// writing fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: layout_encoder <output> <skin directory>\n");
        return 2;
    }
    layout::Bytes block;
    try {
        block = layout::encodeLayoutBlock({mainWindowLayout(argv[2])});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "layout_encoder: %s\n", e.what());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
    // A file that failed to open also ends up here, since the write on that stream fails.
    if (!out) {
        std::fprintf(stderr, "layout_encoder: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
