/*
 * Pins down the kit's skin format. A packed array is a 4-byte total of the bytes that follow it,
 * then entries made of a 4-byte length and that many bytes. A material is image bytes followed by
 * a 94-byte record at its very end. A skin value is either one plain image or a container: the
 * magic, a header value, a payload length and a three-element packed payload. The helpers build
 * such inputs from the fixtures. Each test compares what the reader returns with a hand-built
 * expectation, or checks that what the writer produces reads back unchanged.
 */
#include <gtest/gtest.h>

#include "format_fixtures.h"
#include "platform/kit/format/image_hash.h"
#include "platform/kit/format/skin.h"

using namespace fixtures;
using kit::MaterialTag;
using kit::SkinMaterial;

namespace {

// Each text becomes its bytes with no terminator.
std::vector<Bytes> elems(std::initializer_list<std::string> texts) {
    std::vector<Bytes> out;
    for (const std::string& t : texts) out.push_back(str(t));
    return out;
}

// A container around a payload given as raw bytes, with a payload length of our choosing.
Bytes container(const Bytes& payload, std::int32_t payloadLength, std::int32_t headerValue = 5) {
    return cat({magic(), i32(headerValue), i32(payloadLength), payload});
}

// The honest form: the stored length equals the payload's size.
Bytes container(const Bytes& payload) { return container(payload, static_cast<std::int32_t>(payload.size())); }

// A material with image bytes, the info-header record and the given fields.
Bytes material(const Bytes& image, std::initializer_list<std::int32_t> fields) {
    // The record goes last, the only place readSkinMaterial takes one from.
    return cat({image, record(infoHeaderTag(), fields)});
}

}  // namespace

TEST(PackedArray, ReadsEntriesWithinItsTotalAndItsInput) {
    struct Case {
        const char* what;
        Bytes value;
        std::vector<Bytes> expected;
    };
    // In "total ends the list", the total of 6 covers exactly i32(2) plus "ab", so the "c" entry
    // lies outside it. Lengths of 0 or below give an empty entry and consume only the length's 4
    // bytes.
    const Case cases[] = {
        {"no bytes", {}, {}},
        {"total cut short", {3, 0, 0}, {}},
        {"total 0", i32(0), {}},
        {"negative total", cat({i32(-8), i32(2), str("ab")}), {}},
        {"length 0 takes only its 4 bytes", cat({i32(10), i32(0), i32(2), str("ab")}), elems({"", "ab"})},
        {"negative length takes only its 4 bytes", cat({i32(10), i32(-5), i32(2), str("ab")}), elems({"", "ab"})},
        {"total ends the list before the input does", cat({i32(6), i32(2), str("ab"), i32(1), str("c")}),
         elems({"ab"})},
        {"total beyond the input is bounded by it", cat({i32(1000), i32(2), str("ab"), i32(1), str("c")}),
         elems({"ab", "c"})},
        {"entry longer than what is left is not half read", cat({i32(9), i32(2), str("ab"), i32(9), str("c")}),
         elems({"ab"})},
        {"1 to 3 bytes left cannot hold a length", cat({i32(9), i32(2), str("ab"), str("xyz")}), elems({"ab"})},
        {"only empty entries", cat({i32(12), i32(0), i32(0), i32(-1)}), elems({"", "", ""})},
    };
    for (const Case& c : cases) EXPECT_EQ(kit::readPackedArray(c.value), c.expected) << c.what;
}

TEST(PackedArray, WriterGivesEmptyElementsOnlyTheirLength) {
    const Bytes written = kit::writePackedArray(elems({"", "abc", ""}));
    // Total 15 is three 4-byte lengths plus the 3 bytes of "abc"; the total's own 4 bytes are not
    // counted. An empty list still writes a 4-byte zero total.
    EXPECT_EQ(written, cat({i32(4 + 4 + 3 + 4), i32(0), i32(3), str("abc"), i32(0)}));
    EXPECT_EQ(kit::readPackedArray(written), elems({"", "abc", ""}));
    EXPECT_EQ(kit::writePackedArray({}), i32(0));
}

TEST(SkinMaterial, RecordIsFoundFromTheEndEvenWhenTheImageHoldsATag) {
    // A 434-byte PNG-like image that carries both tags in its middle, as a
    // text chunk could: a reader searching from the start would cut it there.
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The decoy tags start 108 and 172 bytes in. The 282 bytes built so far are padded with 0x44
    // to 434, and the real record follows the image.
    png = cat({png, repeat(0x11, 100), infoHeaderTag(), repeat(0x22, 50), skin2Tag(), repeat(0x33, 100)});
    png.resize(434, 0x44);
    // Field 0 is the mode. Fields 5 to 8 hold 5, so marginRight (field 7) is 5, insetLeft is field
    // 9 and insetBottom is field 12.
    const SkinMaterial m = kit::readSkinMaterial(material(png, {0, 0, 0, 0, 0, 5, 5, 5, 5, 6, 7, 8, 9}));
    ASSERT_EQ(m.source, SkinMaterial::Source::Image);
    EXPECT_EQ(m.image.size(), 434u);
    EXPECT_EQ(m.image, png);
    EXPECT_EQ(m.tag, MaterialTag::InfoHeader);
    EXPECT_EQ(m.info.marginRight, 5);
    EXPECT_EQ(m.info.insetLeft, 6);
    EXPECT_EQ(m.info.insetBottom, 9);
}

TEST(SkinMaterial, TagsSetTheFieldCount) {
    // Each field equals its index, so a read value names the field it came from. Field 0 is the
    // mode, 1 to 4 run from sourceX to sourceHeight, 5 to 8 start at marginLeft, 9 to 12 end at
    // insetBottom, and 13 on fill further.
    std::initializer_list<std::int32_t> fields = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const SkinMaterial info = kit::readSkinMaterial(cat({str("img"), record(infoHeaderTag(), fields)}));
    const SkinMaterial skin2 = kit::readSkinMaterial(cat({str("img"), record(skin2Tag(), fields)}));
    EXPECT_EQ(info.tag, MaterialTag::InfoHeader);
    EXPECT_EQ(skin2.tag, MaterialTag::Skin2);
    for (const SkinMaterial* m : {&info, &skin2}) {
        EXPECT_EQ(m->image, str("img"));
        EXPECT_EQ(m->info.sourceX, 1);
        EXPECT_EQ(m->info.sourceHeight, 4);
        EXPECT_EQ(m->info.marginLeft, 5);
        EXPECT_EQ(m->info.insetBottom, 12);
        EXPECT_EQ(m->info.further[0], 13);
        EXPECT_EQ(m->info.further[6], 19);
    }
    // The 14-byte tag leaves room for 20 fields only; the 10-byte one for 21.
    EXPECT_EQ(info.info.further[7], 0);
    EXPECT_EQ(skin2.info.further[7], 20);
}

TEST(SkinMaterial, ModeSelectsWhereTheImageIs) {
    const Bytes img = str("\x89PNG-bytes");
    struct Case {
        const char* what;
        Bytes value;
        SkinMaterial::Source source;
        std::int32_t mode;
        Bytes image;
        std::uint32_t hash;
        std::string file;
    };
    // Mode 0 and any other value below 1 keep the bytes as an image, 1 reads back as 3 and 2 keeps
    // the image. -1 takes the first 4 bytes as a hash, little-endian, so i32(0x12345678) gives
    // 0x12345678. -2 takes a file name up to the NUL. A hash under 4 bytes, an empty name, or a
    // record with nothing before it gives Empty.
    const Case cases[] = {
        {"mode 0", material(img, {0}), SkinMaterial::Source::Image, 0, img, 0, ""},
        {"other values below 1 are mode 0's path", material(img, {-7}), SkinMaterial::Source::Image, -7, img, 0, ""},
        {"1 is read as 3", material(img, {1}), SkinMaterial::Source::Image, 3, img, 0, ""},
        {"2 keeps its image bytes", material(img, {2}), SkinMaterial::Source::Image, 2, img, 0, ""},
        {"-1: the first 4 bytes are a hash", material(i32(0x12345678), {-1}), SkinMaterial::Source::HashReference, -1,
         {}, 0x12345678u, ""},
        {"-1 too short for a hash", material(str("abc"), {-1}), SkinMaterial::Source::Empty, -1, {}, 0, ""},
        {"-2: a file name up to its NUL", material(cat({str("\\skins\\a.png"), {0}, str("junk")}), {-2}),
         SkinMaterial::Source::File, -2, {}, 0, "\\skins\\a.png"},
        {"-2 without NUL takes all it has", material(str("b.png"), {-2}), SkinMaterial::Source::File, -2, {}, 0,
         "b.png"},
        {"-2 with an empty name", material(Bytes{0}, {-2}), SkinMaterial::Source::Empty, -2, {}, 0, ""},
        {"record only, mode 0", material({}, {0, 0, 0, 0, 0, 5}), SkinMaterial::Source::Empty, 0, {}, 0, ""},
    };
    for (const Case& c : cases) {
        const SkinMaterial m = kit::readSkinMaterial(c.value);
        EXPECT_EQ(m.source, c.source) << c.what;
        EXPECT_EQ(m.tag, MaterialTag::InfoHeader) << c.what;
        EXPECT_EQ(m.info.mode, c.mode) << c.what;
        EXPECT_EQ(m.image, c.image) << c.what;
        EXPECT_EQ(m.hashReference, c.hash) << c.what;
        EXPECT_EQ(m.fileName, c.file) << c.what;
    }
}

TEST(SkinMaterial, WithoutTagTheWholeMaterialIsAModeZeroImage) {
    // A tag counts only when it starts exactly 94 bytes from the end. Here there is no tag, a tag
    // 93 bytes from the end, and one 95 bytes from the end because of the extra byte. In each case
    // the whole value is the image and info stays default.
    const Bytes cases[] = {
        str("short"),
        cat({str("img"), Bytes(93, 0)}),                        // exactly 96 bytes, no tag
        cat({str("img"), infoHeaderTag(), Bytes(79, 0)}),        // a tag 93 bytes from the end
        cat({str("img"), record(infoHeaderTag(), {5}), {0}}),    // a record followed by one more byte
    };
    for (const Bytes& value : cases) {
        const SkinMaterial m = kit::readSkinMaterial(value);
        EXPECT_EQ(m.source, SkinMaterial::Source::Image);
        EXPECT_EQ(m.tag, MaterialTag::None);
        EXPECT_EQ(m.image, value);
        EXPECT_EQ(m.info, kit::MaterialInfo{});
    }
    // An empty value has no image at all, so it is Empty rather than Image.
    EXPECT_EQ(kit::readSkinMaterial({}).source, SkinMaterial::Source::Empty);
}

TEST(SkinMaterial, WriterRoundTripsEverySource) {
    SkinMaterial image;
    image.source = SkinMaterial::Source::Image;
    image.image = str("png bytes");
    image.tag = MaterialTag::Skin2;
    image.info.marginLeft = image.info.marginTop = image.info.marginRight = image.info.marginBottom = 8;
    // further[7] is field 20, which only the 10-byte Skin2 tag leaves room for.
    image.info.further[7] = 21;

    SkinMaterial reference;
    reference.source = SkinMaterial::Source::HashReference;
    reference.hashReference = 0xCAFEF00Du;
    reference.tag = MaterialTag::InfoHeader;
    reference.info.mode = -1;

    // The copy keeps reference's InfoHeader tag. Clearing the hash matters because a file material
    // reads back with hashReference 0.
    SkinMaterial file = reference;
    file.source = SkinMaterial::Source::File;
    file.hashReference = 0;
    file.fileName = "\\a.png";
    file.info.mode = -2;

    // No tag and default info: this has to read back as a tagless mode-zero image.
    SkinMaterial plain;
    plain.source = SkinMaterial::Source::Image;
    plain.image = str("just an image");

    for (const SkinMaterial& m : {image, reference, file, plain}) EXPECT_EQ(kit::readSkinMaterial(kit::writeSkinMaterial(m)), m);

    // A hash reference is the 4-byte hash and the record: 98 bytes.
    EXPECT_EQ(kit::writeSkinMaterial(reference).size(), 98u);
    // Its mode is -1 whatever the fields say, or it would not read back as a reference.
    SkinMaterial wrongMode = reference;
    wrongMode.info.mode = 0;
    EXPECT_EQ(kit::readSkinMaterial(kit::writeSkinMaterial(wrongMode)).source, SkinMaterial::Source::HashReference);
}

TEST(Skin, ValueWithoutMagicIsOnePlainImage) {
    // jpegLike shares the magic's first six bytes and then differs. almost changes only the
    // magic's last byte, so the container check needs all 12 bytes to match.
    Bytes jpegLike = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    Bytes almost = magic();
    almost[11] = '_';
    almost = cat({almost, i32(5), i32(0)});
    for (const Bytes& value : {jpegLike, almost, str("SKINS-")}) {
        const kit::Skin skin = kit::readSkin(value);
        EXPECT_FALSE(skin.isContainer);
        ASSERT_EQ(skin.materials.size(), 1u);
        EXPECT_EQ(skin.materials[0].source, SkinMaterial::Source::Image);
        EXPECT_EQ(skin.materials[0].tag, MaterialTag::None);
        EXPECT_EQ(skin.materials[0].image, value);
    }
    const kit::Skin none = kit::readSkin({});
    EXPECT_FALSE(none.isContainer);
    EXPECT_TRUE(none.materials.empty());
}

TEST(Skin, ContainerNeedsExactlyThreeElements) {
    const Bytes materials = kit::writePackedArray({str("plain image")});
    const Bytes texts = kit::writePackedArray(elems({"kind"}));
    struct Case {
        const char* what;
        Bytes value;
    };
    // Each value passes the magic check, so isContainer is set, but everything else stays empty
    // unless three elements are read. Here the payload spans 51 bytes, so a length of 40 leaves
    // fewer than three whole elements. The cut-short header lacks the payload length.
    const Case cases[] = {
        {"two elements", container(kit::writePackedArray({materials, texts}))},
        {"four elements", container(kit::writePackedArray({materials, texts, {}, {}}))},
        {"no payload", container({}, 0)},
        {"negative payload length", container(kit::writePackedArray({materials, texts, {}}), -1)},
        {"payload length cuts the third element off", container(kit::writePackedArray({materials, texts, i32(7)}), 40)},
        {"header cut short", cat({magic(), i32(5)})},
    };
    for (const Case& c : cases) {
        const kit::Skin skin = kit::readSkin(c.value);
        EXPECT_TRUE(skin.isContainer) << c.what;
        EXPECT_TRUE(skin.materials.empty()) << c.what;
        EXPECT_TRUE(skin.texts.empty()) << c.what;
        EXPECT_TRUE(skin.parameters.empty()) << c.what;
    }
}

TEST(Skin, ContainerGivesMaterialsFiveTextsAndParameters) {
    // The three materials are a tagged image, an empty element (Empty source) and a tagless image.
    const Bytes materials = kit::writePackedArray({material(str("one"), {0}), {}, str("two")});
    const Bytes sevenTexts = kit::writePackedArray(elems({"a", "b", "c", "d", "e", "f", "g"}));
    const Bytes parameters = cat({i32(10), i32(-3), {0x7F, 0x7F}});  // a trailing half value is ignored
    const Bytes payload = kit::writePackedArray({materials, sevenTexts, parameters});
    const kit::Skin skin = kit::readSkin(container(payload, static_cast<std::int32_t>(payload.size()), 77));
    EXPECT_TRUE(skin.isContainer);
    EXPECT_EQ(skin.headerValue, 77);
    ASSERT_EQ(skin.materials.size(), 3u);
    EXPECT_EQ(skin.materials[0].image, str("one"));
    EXPECT_EQ(skin.materials[0].tag, MaterialTag::InfoHeader);
    EXPECT_EQ(skin.materials[1].source, SkinMaterial::Source::Empty);
    EXPECT_EQ(skin.materials[2].image, str("two"));
    // Only the first five of seven texts are kept. With fewer than five, the list is padded with
    // empty strings up to five, as fewTexts shows.
    EXPECT_EQ(skin.texts, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(skin.parameters, (std::vector<std::int32_t>{10, -3}));

    const kit::Skin fewTexts = kit::readSkin(container(kit::writePackedArray({materials, kit::writePackedArray(elems({"x"})), {}})));
    EXPECT_EQ(fewTexts.texts, (std::vector<std::string>{"x", "", "", "", ""}));
    EXPECT_TRUE(fewTexts.parameters.empty());
}

TEST(Skin, PayloadLengthBeyondTheValueIsBoundedByIt) {
    const Bytes payload = kit::writePackedArray({kit::writePackedArray({str("img")}), kit::writePackedArray({}), {}});
    // A payload length of 2^30 is bounded by the bytes actually present, so the materials still
    // read.
    const kit::Skin skin = kit::readSkin(container(payload, 1 << 30));
    ASSERT_EQ(skin.materials.size(), 1u);
    EXPECT_EQ(skin.materials[0].image, str("img"));
}

TEST(SkinSequence, EachContainerTakesTwentyPlusItsPayloadLength) {
    kit::Skin first, second;
    first.materials.resize(1);
    first.materials[0].source = SkinMaterial::Source::Image;
    first.materials[0].image = str("first image");
    first.texts = {"first", "", "", "", ""};
    first.parameters = {0, 0, -3};
    second = first;
    second.materials[0].image = Bytes(300, 0xAB);
    second.texts[0] = "second";
    second.parameters = {2, 2, -1};
    for (kit::Skin* s : {&first, &second}) {
        s->isContainer = true;
        s->headerValue = 5;
    }
    const Bytes a = kit::writeSkinContainer(first);
    const Bytes b = kit::writeSkinContainer(second);
    // A container is its 20 header bytes plus the payload length stored at offset 16.
    ASSERT_EQ(a.size(), 20u + static_cast<std::size_t>(u32At(a, 16)));

    EXPECT_EQ(kit::readSkinSequence(cat({a, b})), (std::vector<kit::Skin>{first, second}));
    // Bytes after the last container that are not a container end the sequence.
    EXPECT_EQ(kit::readSkinSequence(cat({a, b, str("trailing")})), (std::vector<kit::Skin>{first, second}));
    // A broken second magic leaves only the first.
    Bytes broken = cat({a, b});
    // This byte lies inside the second container's 12-byte magic, so the walk stops before it.
    broken[a.size() + 7] ^= 0xFF;
    EXPECT_EQ(kit::readSkinSequence(broken), (std::vector<kit::Skin>{first}));
    // A second container cut short still reads as far as its payload lets it.
    Bytes shortened = cat({a, b});
    // With one byte missing, the second container keeps its magic but its payload falls short of
    // its length. It still counts as a skin, with no materials.
    shortened.pop_back();
    const std::vector<kit::Skin> cut = kit::readSkinSequence(shortened);
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0], first);
    EXPECT_TRUE(cut[1].materials.empty());
    // A plain image is one skin; no value, no skins.
    ASSERT_EQ(kit::readSkinSequence(str("plain")).size(), 1u);
    EXPECT_TRUE(kit::readSkinSequence({}).empty());
}

TEST(SkinSequence, NegativePayloadLengthStillMovesOn) {
    // 20 bytes with length -20 must not send the reader backwards or loop.
    const Bytes weird = container({}, -20);
    const std::vector<kit::Skin> skins = kit::readSkinSequence(cat({weird, weird}));
    EXPECT_EQ(skins.size(), 2u);
}

TEST(MaterialForState, GroupsOfFour) {
    struct Case {
        int state, group;
        bool disabled;
        int material;
    };
    // Enabled states map to 4 * group + state, and disabled to 4 * group + 4. For example, state 3
    // in group 1 is 7, and group 1 disabled is 8.
    const Case cases[] = {
        {1, 0, false, 1}, {2, 0, false, 2}, {3, 0, false, 3}, {1, 0, true, 4}, {3, 0, true, 4},
        {1, 1, false, 5}, {3, 1, false, 7}, {2, 1, true, 8},  {1, 2, false, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::materialForState(c.state, c.group, c.disabled), c.material)
            << "state " << c.state << " group " << c.group << " disabled " << c.disabled;
}

TEST(ImageHash, TimesThirtyOnePlusByteWithWrapAround) {
    EXPECT_EQ(kit::imageHash({}), 0u);
    const Bytes abc = str("abc");
    // The hash starts at 0 and becomes h * 31 + byte for each byte; 'a', 'b', 'c' are 97, 98, 99.
    EXPECT_EQ(kit::imageHash(abc), (97u * 31u + 98u) * 31u + 99u);
    // Eight 0xFF bytes overflow 32 bits: the hash wraps instead of widening.
    EXPECT_EQ(kit::imageHash(Bytes(8, 0xFF)), 0xEC45AF80u);
}
