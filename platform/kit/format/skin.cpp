/*
 * Reads and writes skin containers: a magic, a header value at offset 12, a payload length at 16,
 * then a packed array of exactly three elements. Those elements are the materials as a nested
 * packed array, the texts as a packed array, and raw 32-bit parameters. A material is picture
 * bytes, a picture hash reference or a file name, optionally followed by a trailing record whose
 * mode tells which of these the body holds. Readers trim to what the input holds and drop
 * malformed parts instead of failing. readSkinSequence splits containers stored back to back.
 */
#include "platform/kit/format/skin.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "platform/kit/format/little_endian.h"

namespace kit {
namespace {

// "素材信息文件头" in code page 936: followed by 20 fields.
constexpr std::uint8_t kInfoHeaderTag[14] = {0xCB, 0xD8, 0xB2, 0xC4, 0xD0, 0xC5, 0xCF,
                                             0xA2, 0xCE, 0xC4, 0xBC, 0xFE, 0xCD, 0xB7};
// "skin素材-2" in code page 936: followed by 21 fields.
constexpr std::uint8_t kSkin2Tag[10] = {'s', 'k', 'i', 'n', 0xCB, 0xD8, 0xB2, 0xC4, '-', '2'};

constexpr std::size_t kTextCount = 5;

bool startsWith(std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// The fields between the mode and the further ones, in their stored order.
constexpr std::int32_t MaterialInfo::*kPlacementFields[] = {
    &MaterialInfo::sourceX,    &MaterialInfo::sourceY,   &MaterialInfo::sourceWidth, &MaterialInfo::sourceHeight,
    &MaterialInfo::marginLeft, &MaterialInfo::marginTop, &MaterialInfo::marginRight, &MaterialInfo::marginBottom,
    &MaterialInfo::insetLeft,  &MaterialInfo::insetTop,  &MaterialInfo::insetRight,  &MaterialInfo::insetBottom};
// The mode comes first, then the 12 placement fields, so the further fields start at index 13.
constexpr int kFurtherFieldsAt = 1 + static_cast<int>(std::size(kPlacementFields));
constexpr int kInfoFieldCount = kFurtherFieldsAt + static_cast<int>(std::size(MaterialInfo{}.further));

// count is 20 for the InfoHeader record and 21 for Skin2. Fields past count stay 0, so v must hold
// all 21.
MaterialInfo readInfoFields(std::span<const std::uint8_t> fields, int count) {
    std::int32_t v[kInfoFieldCount] = {};
    for (int i = 0; i < count; ++i) v[i] = le::readI32(fields.data() + 4 * i);
    MaterialInfo info;
    // A stored mode of 1 is read as 3, so writing the material back stores 3.
    info.mode = v[0] == 1 ? 3 : v[0];
    for (std::size_t i = 0; i < std::size(kPlacementFields); ++i) info.*kPlacementFields[i] = v[1 + i];
    std::copy(v + kFurtherFieldsAt, v + kInfoFieldCount, info.further);
    return info;
}

// mode is passed apart from info.mode because writeSkinMaterial forces -1 or -2 for hash and file
// sources.
void appendInfoFields(Bytes& out, const MaterialInfo& info, std::int32_t mode, int count) {
    std::int32_t v[kInfoFieldCount] = {mode};
    for (std::size_t i = 0; i < std::size(kPlacementFields); ++i) v[1 + i] = info.*kPlacementFields[i];
    std::copy(std::begin(info.further), std::end(info.further), v + kFurtherFieldsAt);
    for (int i = 0; i < count; ++i) le::appendI32(out, v[i]);
}

// The payload length of a container that starts at value[0], as far as the
// value holds it; a negative length counts as none.
std::size_t payloadLength(std::span<const std::uint8_t> value) {
    // This reads bytes 16..19, so callers must first check that the value holds a full container
    // header. Example: a stated length of 100 with only 40 bytes after the header gives 40.
    const std::int32_t p = le::readI32(value.data() + 16);
    return p < 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(p), value.size() - kContainerHeaderSize);
}

}  // namespace

bool hasContainerMagic(std::span<const std::uint8_t> value) { return startsWith(value, kContainerMagic); }

std::vector<Bytes> readPackedArray(std::span<const std::uint8_t> value) {
    std::vector<Bytes> elements;
    if (value.size() < 4) return elements;
    const std::int32_t total = le::readI32(value.data());
    // total counts the bytes after itself; zero or negative means an empty array.
    if (total < 1) return elements;
    // Bounded by the stated total and by the input, whichever ends first.
    std::span<const std::uint8_t> rest =
        value.subspan(4, std::min<std::size_t>(static_cast<std::size_t>(total), value.size() - 4));
    while (!rest.empty()) {
        if (rest.size() < 4) break;  // a length cut short: nothing more to read
        const std::int32_t length = le::readI32(rest.data());
        rest = rest.subspan(4);
        // A zero or negative length is an empty element that takes no bytes.
        if (length < 1) {
            elements.emplace_back();
            continue;
        }
        // An entry longer than what is left is cut off, not half read.
        if (static_cast<std::size_t>(length) > rest.size()) break;
        elements.emplace_back(rest.begin(), rest.begin() + length);
        rest = rest.subspan(static_cast<std::size_t>(length));
    }
    return elements;
}

Bytes writePackedArray(const std::vector<Bytes>& elements) {
    std::size_t total = 0;
    // Example: the elements ab and empty give a total of 4 + 2 + 4 + 0 = 10, and 14 bytes in all,
    // because the leading total does not count itself.
    for (const Bytes& e : elements) total += 4 + e.size();
    Bytes out;
    out.reserve(4 + total);
    le::appendI32(out, static_cast<std::int32_t>(total));
    for (const Bytes& e : elements) {
        le::appendI32(out, static_cast<std::int32_t>(e.size()));
        out.insert(out.end(), e.begin(), e.end());
    }
    return out;
}

SkinMaterial readSkinMaterial(std::span<const std::uint8_t> material) {
    SkinMaterial m;
    if (material.empty()) return m;
    // The record, when present, is the last kMaterialRecordSize bytes. A material shorter than
    // that, or ending in neither tag, is all picture bytes.
    if (material.size() >= kMaterialRecordSize) {
        const auto record = material.last(kMaterialRecordSize);
        if (startsWith(record, kInfoHeaderTag)) {
            m.tag = MaterialTag::InfoHeader;
            m.info = readInfoFields(record.subspan(sizeof kInfoHeaderTag), 20);
        } else if (startsWith(record, kSkin2Tag)) {
            m.tag = MaterialTag::Skin2;
            m.info = readInfoFields(record.subspan(sizeof kSkin2Tag), 21);
        }
    }
    if (m.tag == MaterialTag::None) {
        m.source = SkinMaterial::Source::Image;
        m.image.assign(material.begin(), material.end());
        return m;
    }
    const auto body = material.first(material.size() - kMaterialRecordSize);
    switch (m.info.mode) {
        // Mode -1: the body's first 4 bytes are the hash of a picture stored earlier. A shorter
        // body leaves the source as constructed.
        case -1:
            if (body.size() >= 4) {
                m.source = SkinMaterial::Source::HashReference;
                m.hashReference = le::readU32(body.data());
            }
            break;
        case -2: {
            // Mode -2: the body is a file name up to its first NUL, or to its end if there is
            // none. An empty name leaves the source as constructed.
            const void* nul = body.empty() ? nullptr : std::memchr(body.data(), 0, body.size());
            const std::size_t n = nul ? static_cast<const std::uint8_t*>(nul) - body.data() : body.size();
            if (n > 0) {
                m.source = SkinMaterial::Source::File;
                m.fileName.assign(reinterpret_cast<const char*>(body.data()), n);
            }
            break;
        }
        default:
            if (!body.empty()) {
                m.source = SkinMaterial::Source::Image;
                m.image.assign(body.begin(), body.end());
            }
            break;
    }
    return m;
}

Skin readSkin(std::span<const std::uint8_t> value) {
    Skin skin;
    if (value.empty()) return skin;
    // Bytes without the magic are a bare picture: one material, isContainer false, and no texts or
    // parameters.
    if (!hasContainerMagic(value)) {
        SkinMaterial& m = skin.materials.emplace_back();
        m.source = SkinMaterial::Source::Image;
        m.image.assign(value.begin(), value.end());
        return skin;
    }
    skin.isContainer = true;
    if (value.size() < kContainerHeaderSize) return skin;
    skin.headerValue = le::readI32(value.data() + 12);
    const std::vector<Bytes> elements = readPackedArray(value.subspan(kContainerHeaderSize, payloadLength(value)));
    // Any other element count leaves only isContainer and headerValue set.
    if (elements.size() != 3) return skin;

    for (const Bytes& material : readPackedArray(elements[0])) skin.materials.push_back(readSkinMaterial(material));
    std::vector<Bytes> texts = readPackedArray(elements[1]);
    texts.resize(kTextCount);
    for (const Bytes& t : texts) skin.texts.emplace_back(t.begin(), t.end());
    const Bytes& parameters = elements[2];
    // Trailing bytes short of 4 are dropped: 10 parameter bytes give 2 values.
    for (std::size_t i = 0; i + 4 <= parameters.size(); i += 4) skin.parameters.push_back(le::readI32(&parameters[i]));
    return skin;
}

std::vector<Skin> readSkinSequence(std::span<const std::uint8_t> value) {
    std::vector<Skin> skins;
    if (value.empty()) return skins;
    if (!hasContainerMagic(value)) {
        skins.push_back(readSkin(value));
        return skins;
    }
    // The loop stops at the first stretch that lacks the magic or a full header, and those bytes
    // are dropped. The payload length is clamped to the input, so a container whose stated length
    // runs past the end takes the rest and ends the sequence.
    while (value.size() >= kContainerHeaderSize && hasContainerMagic(value)) {
        const std::size_t size = kContainerHeaderSize + payloadLength(value);
        skins.push_back(readSkin(value.first(size)));
        value = value.subspan(size);
    }
    return skins;
}

Bytes writeSkinMaterial(const SkinMaterial& material) {
    Bytes out;
    std::int32_t mode = material.info.mode;
    switch (material.source) {
        case SkinMaterial::Source::Empty:
            break;
        case SkinMaterial::Source::Image:
            out = material.image;
            break;
        case SkinMaterial::Source::HashReference:
            le::appendU32(out, material.hashReference);
            // The mode follows the source so the reader can tell them apart: -1 for a hash, -2 for
            // a file name.
            mode = -1;
            break;
        case SkinMaterial::Source::File:
            out.insert(out.end(), material.fileName.begin(), material.fileName.end());
            out.push_back(0);
            mode = -2;
            break;
    }
    switch (material.tag) {
        // With no tag, only the body is written, and readSkinMaterial reads any untagged material
        // as picture bytes.
        case MaterialTag::None:
            break;
        case MaterialTag::InfoHeader:
            out.insert(out.end(), std::begin(kInfoHeaderTag), std::end(kInfoHeaderTag));
            appendInfoFields(out, material.info, mode, 20);
            break;
        case MaterialTag::Skin2:
            out.insert(out.end(), std::begin(kSkin2Tag), std::end(kSkin2Tag));
            appendInfoFields(out, material.info, mode, 21);
            break;
    }
    return out;
}

// headerValue is taken as an argument, and skin.headerValue is not written. All texts the skin
// holds are written, and the reader pads or cuts them to 5.
Bytes writeSkinContainer(const Skin& skin, std::int32_t headerValue) {
    std::vector<Bytes> materials;
    for (const SkinMaterial& m : skin.materials) materials.push_back(writeSkinMaterial(m));
    std::vector<Bytes> texts;
    for (const std::string& t : skin.texts) texts.emplace_back(t.begin(), t.end());
    Bytes parameters;
    for (std::int32_t p : skin.parameters) le::appendI32(parameters, p);
    const Bytes payload = writePackedArray({writePackedArray(materials), writePackedArray(texts), parameters});

    Bytes out(std::begin(kContainerMagic), std::end(kContainerMagic));
    le::appendI32(out, headerValue);
    le::appendI32(out, static_cast<std::int32_t>(payload.size()));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Each group takes four indexes, and disabled picks index 4 from the group's base. Example: state
// 2 in group 1 gives 6, and disabled in group 1 gives 8.
int materialForState(int state, int group, bool disabled) { return (disabled ? 4 : state) + 4 * group; }

}  // namespace kit
