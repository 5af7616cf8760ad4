// Build-time tool: writes the fuzz targets' seeds from the values the layout
// stores, so that every run starts from real skins, fonts and blocks.
//   fuzz_seed_writer <skin directory> <seed directory>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "panel/main_window_appearance.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/format/skin.h"

namespace {

namespace fs = std::filesystem;

// Creates the directory tree first and truncates any earlier seed of the same name. Checking the
// stream after the write turns a failed open or write into an exception, which main reports with
// status 1.
void write(const fs::path& dir, const std::string& name, const kit::Bytes& bytes) {
    fs::create_directories(dir);
    std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

// Container payloads and their elements feed the packed-array target; the
// raw materials feed the material target.
void writeContainerParts(const fs::path& seeds, const std::string& name, std::span<const std::uint8_t> value) {
    // at walks the value one container at a time, and index numbers the containers for the seed
    // file names.
    std::size_t at = 0, index = 0;
    // Needs the 20 header bytes (magic, header value, payload length) at at. The walk stops at the
    // first spot that is not a container.
    while (at + 20 <= value.size() && kit::hasContainerMagic(value.subspan(at))) {
        const std::size_t length = value[at + 16] | value[at + 17] << 8 | value[at + 18] << 16 | std::size_t(value[at + 19]) << 24;
        // The payload is clamped to what remains, so a stored length past the end yields only the
        // tail.
        const auto payload = value.subspan(at + 20, std::min(length, value.size() - at - 20));
        const std::string base = name + "_" + std::to_string(index++);
        write(seeds / "packed_array", base + "_payload", kit::Bytes(payload.begin(), payload.end()));
        const std::vector<kit::Bytes> elements = kit::readPackedArray(payload);
        // At most the first two elements are written as their own seeds.
        for (std::size_t e = 0; e < elements.size() && e < 2; ++e)
            write(seeds / "packed_array", base + "_element" + std::to_string(e + 1), elements[e]);
        if (!elements.empty()) {
            std::size_t m = 0;
            // The first element is itself a packed array of materials. Empty ones are skipped, and
            // m counts only those written, so names run _material1, _material2 without gaps.
            for (const kit::Bytes& material : kit::readPackedArray(elements[0]))
                if (!material.empty()) write(seeds / "skin_material", base + "_material" + std::to_string(++m), material);
        }
        // Advances by the stored length, not the clamped payload size, matching the reader's step
        // of 20 plus length.
        at += 20 + length;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seed_writer <skin directory> <seed directory>\n");
        return 2;
    }
    try {
        const fs::path seeds = argv[2];
        const MainWindowAppearance look = loadMainWindowAppearance(argv[1]);

        // Each seed subdirectory is named after the fuzz target it feeds. These four blocks come
        // from the appearance loaded from the skin directory.
        write(seeds / "property_block", "button", look.buttonBlock("\xBD\xE1\xCA\xF8"));  // 结束
        write(seeds / "property_block", "status_label", look.labelBlock("\xB1\xEA\xC7\xA9" "EX1", "status"));  // 标签EX1
        write(seeds / "property_block", "credit_label", look.labelBlock("\xB1\xEA\xC7\xA9" "EX2", "credit"));  // 标签EX2
        write(seeds / "property_block", "frame", look.frameBlock("Qorvalin"));

        // Whole skin values go to the skin target as they are. The calls below split the same
        // values into payloads, elements and materials; the icon is not split.
        write(seeds / "skin", "button", look.buttonSkin);
        write(seeds / "skin", "border", look.borderSkin);
        write(seeds / "skin", "control_buttons", look.controlButtonSkins);
        write(seeds / "skin", "icon", look.iconPicture);
        writeContainerParts(seeds, "button", look.buttonSkin);
        writeContainerParts(seeds, "border", look.borderSkin);
        writeContainerParts(seeds, "control_buttons", look.controlButtonSkins);

        write(seeds / "font_value", "button", look.buttonFont);
        write(seeds / "font_value", "status_label", look.statusLabelFont);
        write(seeds / "font_value", "title", look.titleFont);
        // Every built-in font value becomes a seed named by its index.
        for (std::size_t i = 0; i < kit::builtInFontValues().size(); ++i)
            write(seeds / "font_value", "built_in_" + std::to_string(i), kit::builtInFontValues()[i]);
    } catch (const std::exception& e) {
        // Any std::exception from loading or writing ends the run with status 1. A wrong argument
        // count gives 2.
        std::fprintf(stderr, "fuzz_seed_writer: %s\n", e.what());
        return 1;
    }
    return 0;
}
