#pragma once
// Skins: a skinContainer (magic, value 5, payload length, a packedArray of
// exactly three elements: materials, texts, parameters) or a plain image.
// Every reader is bounded by its own length fields and by its input.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/kit/format/property_block.h"

namespace kit {

// A list of byte strings: a signed 32-bit total, then entries of a signed
// 32-bit length and that many bytes (a length below 1 is an empty element).
std::vector<Bytes> readPackedArray(std::span<const std::uint8_t> value);
Bytes writePackedArray(const std::vector<Bytes>& elements);

struct MaterialInfo {
    std::int32_t mode = 0;  // below 1 (but -1, -2): image bytes precede; -1 hash reference; -2 file name; 1 read as 3
    std::int32_t sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
    std::int32_t marginLeft = 0, marginTop = 0, marginRight = 0, marginBottom = 0;
    std::int32_t insetLeft = 0, insetTop = 0, insetRight = 0, insetBottom = 0;
    std::int32_t further[8] = {};  // fields 14 to 21

    bool usesSourceRect() const { return sourceWidth >= 1 && sourceHeight >= 1; }
    bool usesMargins() const { return marginRight >= 1 || marginBottom >= 1; }
};

enum class MaterialTag { None, InfoHeader /* "素材信息文件头", 20 fields */, Exui2 /* "exui素材-2", 21 fields */ };

struct SkinMaterial {
    enum class Source { Empty, Image, HashReference, File };
    Source source = Source::Empty;
    Bytes image;                    // Source::Image
    std::uint32_t hashReference = 0;  // Source::HashReference: imageHash of a picture loaded earlier
    std::string fileName;           // Source::File: appended to the executable's directory
    MaterialTag tag = MaterialTag::None;
    MaterialInfo info;
};

struct Skin {
    bool isContainer = false;
    std::vector<SkinMaterial> materials;
    std::vector<std::string> texts;       // up to five: kind, name, author, tool, identifier
    std::vector<std::int32_t> parameters;  // element 3
};

SkinMaterial readSkinMaterial(std::span<const std::uint8_t> material);

// An empty value: no materials. No magic: the whole value is one image.
Skin readSkin(std::span<const std::uint8_t> value);

// Containers stored back to back (the frame's minimize and close skins);
// each takes 20 + its payload length bytes.
std::vector<Skin> readSkinSequence(std::span<const std::uint8_t> value);

// Writers used by the layout encoder.
Bytes writeSkinMaterial(const SkinMaterial& material);
Bytes writeSkinContainer(const Skin& skin, std::int32_t headerValue = 5);

// Material number (1-based) drawn for state 1..3 of group g; the group's
// fourth while the control is disabled.
int materialForState(int state, int group, bool disabled);

}  // namespace kit
