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

// The first 12 bytes of a skinContainer and of a fontValue: FF D8 FF E0 00 10 "SKINS-".
constexpr std::uint8_t kContainerMagic[12] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'S', 'K', 'I', 'N', 'S', '-'};
constexpr std::size_t kContainerHeaderSize = 20;  // magic, header value, payload length
constexpr std::size_t kMaterialRecordSize = 94;   // a material's info record, at its end

bool hasContainerMagic(std::span<const std::uint8_t> value);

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
    bool operator==(const MaterialInfo&) const = default;
};

enum class MaterialTag { None, InfoHeader /* "素材信息文件头", 20 fields */, Skin2 /* "skin素材-2", 21 fields */ };

struct SkinMaterial {
    enum class Source { Empty, Image, HashReference, File };
    Source source = Source::Empty;
    Bytes image;                    // Source::Image
    std::uint32_t hashReference = 0;  // Source::HashReference: imageHash of a picture loaded earlier
    std::string fileName;           // Source::File: appended to the executable's directory
    MaterialTag tag = MaterialTag::None;
    MaterialInfo info;
    bool operator==(const SkinMaterial&) const = default;
};

struct Skin {
    bool isContainer = false;
    std::int32_t headerValue = 0;  // a container's 32-bit value at offset 12, passed on unchecked
    std::vector<SkinMaterial> materials;
    std::vector<std::string> texts;       // a container's first five (missing ones empty): kind, name, author, tool, identifier
    std::vector<std::int32_t> parameters;  // element 3
    bool operator==(const Skin&) const = default;
};

// The record is looked for in the material's last 94 bytes. A record-only
// material (no image bytes, or a reference too short to hold a hash) is
// Source::Empty but keeps its tag and fields.
SkinMaterial readSkinMaterial(std::span<const std::uint8_t> material);

// An empty value: no materials. No magic: the whole value is one image.
Skin readSkin(std::span<const std::uint8_t> value);

// Containers stored back to back (the frame's minimize and close skins);
// each takes 20 + its payload length bytes.
std::vector<Skin> readSkinSequence(std::span<const std::uint8_t> value);

// Writers used by the layout encoder. A material with a tag gets its record
// after the image bytes; a hash reference is written with mode -1 and a file
// name with mode -2 whatever info.mode says, so that it reads back as written.
Bytes writeSkinMaterial(const SkinMaterial& material);
Bytes writeSkinContainer(const Skin& skin, std::int32_t headerValue = 5);

// Material number (1-based) drawn for state 1..3 of group g; the group's
// fourth while the control is disabled.
int materialForState(int state, int group, bool disabled);

}  // namespace kit
