/*
 * Checks the property blocks read and written for button, label and frame values: truncation at
 * every byte, the version header, header-less blocks, frame version gates and unsigned byte
 * counts. Each Field writes one property through a PropertyBlockWriter and can copy that property
 * into an expected value. writeFields writes the fields in list order and records where each ends.
 * checkEveryCut then reads every prefix of the block and expects exactly the fields that end
 * inside it. The field lists give the block's property order, so reordering them changes what
 * every test expects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "format_fixtures.h"
#include "platform/kit/format/control_values.h"

using namespace fixtures;

namespace {

// One property: how to write it from the full values and how to copy it
// into the expected values once the cut block still holds it.
template <class V>
struct Field {
    const char* name;
    // write puts this one property into the block from the full values; copy moves only this
    // property from the full values into an expected one.
    std::function<void(kit::PropertyBlockWriter&, const V&)> write;
    std::function<void(V&, const V&)> copy;
};

// The macros use a type alias V that must be in scope where they expand, and stringify the member
// as the name. QV_INT casts to int32_t, so an unsigned colour is written as its bits.
#define QV_INT(member) \
    Field<V> { #member, [](kit::PropertyBlockWriter& w, const V& v) { w.integer(static_cast<std::int32_t>(v.member)); }, \
               [](V& e, const V& v) { e.member = v.member; } }
#define QV_FLAG(member) \
    Field<V> { #member, [](kit::PropertyBlockWriter& w, const V& v) { w.flag(v.member); }, [](V& e, const V& v) { e.member = v.member; } }
#define QV_BYTES(member) \
    Field<V> { #member, [](kit::PropertyBlockWriter& w, const V& v) { w.bytes(v.member); }, [](V& e, const V& v) { e.member = v.member; } }
#define QV_TEXT(member) \
    Field<V> { #member, [](kit::PropertyBlockWriter& w, const V& v) { w.text(v.member); }, [](V& e, const V& v) { e.member = v.member; } }

template <class V>
struct Layout {
    Bytes block;
    std::vector<std::size_t> ends;  // where each field ends in the block
};

template <class V>
Layout<V> writeFields(const std::vector<Field<V>>& fields, const V& full) {
    kit::PropertyBlockWriter w;
    Layout<V> out;
    for (const Field<V>& f : fields) {
        f.write(w, full);
        // The end is the block size after this field, measured on the whole block, so a header is
        // counted too.
        out.ends.push_back(w.block().size());
    }
    out.block = w.block();
    return out;
}

// Cuts the block at every length from 4 on: the fields that still fit keep
// their values, every field from the first cut one on is 0 or empty. (Below
// 4 bytes there is no version to see, so the bytes are a header-less block:
// "3C FF 00" is then a two-byte caption, which is right, if useless.)
template <class V>
void checkEveryCut(const std::vector<Field<V>>& fields, const V& full, V emptyExpected,
                   V (*read)(std::span<const std::uint8_t>)) {
    const Layout<V> layout = writeFields(fields, full);
    // The uncut block must read back as full before any prefix is checked.
    ASSERT_EQ(read(layout.block), full);
    for (std::size_t cut = 4; cut <= layout.block.size(); ++cut) {
        V expected = emptyExpected;
        // The ends only grow, so the loop stops at the first field that does not fit. That field
        // and every one after it keep emptyExpected's value; for example, a cut through a 4-byte
        // integer leaves that integer 0.
        for (std::size_t i = 0; i < fields.size() && layout.ends[i] <= cut; ++i) fields[i].copy(expected, full);
        ASSERT_EQ(read(std::span(layout.block).first(cut)), expected) << "cut at " << cut << " of " << layout.block.size();
    }
}

// skinIndex is negative to show that a signed integer survives the block.
kit::ButtonExValues fullButton() {
    kit::ButtonExValues v;
    v.caption = "\xBD\xE1\xCA\xF8";  // 结束
    v.skin = str("skin bytes");
    v.font = str("font");
    v.textColour = 0x00123456;
    v.visible = true;
    v.opacity = 255;
    v.cursors = str("c");
    v.disabled = true;
    v.fadePeriod = 15;
    v.skinIndex = -2;
    return v;
}

std::vector<Field<kit::ButtonExValues>> buttonFields() {
    using V = kit::ButtonExValues;
    // The order here is the button block's property order.
    return {QV_TEXT(caption), QV_BYTES(skin), QV_BYTES(font), QV_INT(textColour), QV_FLAG(visible), QV_INT(opacity),
            QV_BYTES(cursors), QV_FLAG(disabled), QV_INT(fadePeriod), QV_INT(skinIndex)};
}

kit::LabelExValues fullLabel() {
    kit::LabelExValues v;
    v.text = "status";
    v.alignment = 4;
    v.wordWrap = true;
    v.mousePassThrough = 2;
    v.font = str("font value");
    v.textColour = 0x0080E000;
    v.backgroundColour = 0x11223344;
    v.visible = true;
    v.opacity = 200;
    v.hoverColours = 1;
    v.hoverTextColour = 0x00FF0000;
    v.pressedTextColour = 0x000000FF;
    v.cursors = str("cur");
    v.disabled = true;
    v.reserved22 = 9;
    return v;
}

std::vector<Field<kit::LabelExValues>> labelFields() {
    using V = kit::LabelExValues;
    return {QV_TEXT(text),       QV_INT(alignment),   QV_FLAG(wordWrap),         QV_INT(mousePassThrough),
            QV_BYTES(font),      QV_INT(textColour),  QV_INT(backgroundColour),  QV_FLAG(visible),
            QV_INT(opacity),     QV_INT(hoverColours), QV_INT(hoverTextColour),  QV_INT(pressedTextColour),
            QV_BYTES(cursors),   QV_FLAG(disabled),   QV_INT(reserved22)};
}

kit::WindowExValues fullWindow() {
    kit::WindowExValues v;
    v.borderType = 4;
    // These colours have their top byte set, so they pass through QV_INT's cast as bits.
    v.borderOuterColour = 0x96808080;
    v.borderInnerColour = 0x8CFFFFFF;
    v.borderSkin = str("border");
    v.backgroundPicture = i32(100);
    v.backgroundMode = -3;
    v.controlButtonSkins = str("buttons");
    v.showIcon = true;
    v.showTitle = true;
    v.titleBar = true;
    v.resizable = true;
    v.dragMove = 1;
    v.reserved20 = true;
    v.reserved21 = 21;
    v.layered = true;
    v.windowOpacity = 250;
    v.titleFont = str("title font");
    v.titleColour = 0x00010203;
    v.windowVisible = true;
    v.frameOpacity = 240;
    v.maximized[0] = 28;
    v.maximized[1] = 29;
    v.maximized[2] = 30;
    v.maximized[3] = 31;
    v.iconPicture = str("icon");
    v.title = "Qorvalin";
    v.defaultCursors = str("dc");
    v.frameDisabled = true;
    v.buttonFadePeriod = 36;
    v.skinSet1 = str("s1");
    v.skinSet2 = str("s2");
    v.borderSkinIndex = 39;
    v.backgroundIndex = 40;
    v.controlButtonSkinIndex = 41;
    v.titleWasStored = true;
    return v;
}

std::vector<Field<kit::WindowExValues>> windowFields() {
    using V = kit::WindowExValues;
    std::vector<Field<V>> f = {
        QV_INT(borderType),  QV_INT(borderOuterColour), QV_INT(borderInnerColour), QV_BYTES(borderSkin),
        QV_BYTES(backgroundPicture), QV_INT(backgroundMode), QV_BYTES(controlButtonSkins), QV_FLAG(showIcon),
        QV_FLAG(showTitle), QV_FLAG(titleBar), QV_FLAG(resizable), QV_INT(dragMove), QV_FLAG(reserved20),
        QV_INT(reserved21), QV_FLAG(layered), QV_INT(windowOpacity), QV_BYTES(titleFont), QV_INT(titleColour),
        QV_FLAG(windowVisible), QV_INT(frameOpacity)};
    // The four maximized values are written as separate integers, each lambda capturing its own
    // index.
    for (int i = 0; i < 4; ++i)
        f.push_back({"maximized", [i](kit::PropertyBlockWriter& w, const V& v) { w.integer(v.maximized[i]); },
                     [i](V& e, const V& v) { e.maximized[i] = v.maximized[i]; }});
    for (Field<V> more : {QV_BYTES(iconPicture), QV_TEXT(title), QV_BYTES(defaultCursors), QV_FLAG(frameDisabled),
                          QV_INT(buttonFadePeriod), QV_BYTES(skinSet1), QV_BYTES(skinSet2), QV_INT(borderSkinIndex),
                          QV_INT(backgroundIndex), QV_INT(controlButtonSkinIndex)})
        f.push_back(more);
    return f;
}

}  // namespace

TEST(PropertyBlock, CutShortAtEveryByteKeepsTheFieldsBeforeTheCut) {
    checkEveryCut(buttonFields(), fullButton(), kit::ButtonExValues{}, &kit::readButtonExValues);
    checkEveryCut(labelFields(), fullLabel(), kit::LabelExValues{}, &kit::readLabelExValues);
    // A version-65340 frame block reads properties 28 to 41 whatever its
    // length, so those that run out are 0 (not the -1 of an older version)
    // and the title counts as stored.
    kit::WindowExValues cutWindow;
    for (std::int32_t& m : cutWindow.maximized) m = 0;
    cutWindow.titleWasStored = true;
    checkEveryCut(windowFields(), fullWindow(), cutWindow, &kit::readWindowExValues);
}

TEST(PropertyBlock, HeaderOnlyWhenTheFirstValueIsAVersion) {
    struct Case {
        std::uint32_t first;
        std::uint32_t version;
    };
    // Only 65336 to 65340 count as a version; any other first value gives version 0 and is left as
    // data.
    const Case cases[] = {{0, 0}, {65335, 0}, {65336, 65336}, {65338, 65338}, {65340, 65340}, {65341, 0}, {0xFFFFFFFF, 0}};
    for (const Case& c : cases) {
        // Two more zero integers make the block longer than the first value alone.
        const Bytes block = cat({i32(static_cast<std::int32_t>(c.first)), i32(0), i32(0)});
        EXPECT_EQ(kit::PropertyBlockReader(block).version(), c.version) << c.first;
    }
    EXPECT_EQ(kit::PropertyBlockReader(Bytes{0x3C, 0xFF, 0x00}).version(), 0u);  // too short for a version
}

TEST(PropertyBlock, HeaderlessBlockReadsFromItsFirstByteWithEveryGateOpen) {
    // The frame's first property is an integer: values next to the version
    // range are data, and a header-less block reads as version 0 (all gates open).
    for (std::int32_t borderType : {0, 4, 65335, 65341}) {
        kit::WindowExValues full = fullWindow();
        full.borderType = borderType;
        kit::PropertyBlockWriter w(0);
        for (const auto& f : windowFields()) f.write(w, full);
        EXPECT_EQ(kit::readWindowExValues(w.block()), full) << borderType;
    }
    // A caption is a text: a header-less button block starts with it.
    kit::PropertyBlockWriter w(0);
    for (const auto& f : buttonFields()) f.write(w, fullButton());
    EXPECT_EQ(kit::readButtonExValues(w.block()), fullButton());
}

TEST(PropertyBlock, FrameVersionGates) {
    struct Case {
        std::uint32_t version;
        bool maximizedRead, laterRead;
    };
    // 65336 reads neither group, 65337 to 65339 read maximized, and only 65340 also reads the
    // later properties, title included.
    const Case cases[] = {{65336, false, false}, {65337, true, false}, {65339, true, false}, {65340, true, true}};
    const kit::WindowExValues full = fullWindow();
    for (const Case& c : cases) {
        // Every field is in the block; the version alone decides what is read.
        kit::PropertyBlockWriter w(c.version);
        for (const auto& f : windowFields()) f.write(w, full);
        const kit::WindowExValues v = kit::readWindowExValues(w.block());
        EXPECT_EQ(v.frameOpacity, full.frameOpacity) << c.version;
        // Unread maximized entries are -1, unlike the 0 a cut 65340 block gives.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(v.maximized[i], c.maximizedRead ? full.maximized[i] : -1) << c.version;
        EXPECT_EQ(v.titleWasStored, c.laterRead) << c.version;
        EXPECT_EQ(v.title, c.laterRead ? full.title : "") << c.version;
        EXPECT_EQ(v.iconPicture, c.laterRead ? full.iconPicture : Bytes{}) << c.version;
        EXPECT_EQ(v.controlButtonSkinIndex, c.laterRead ? 41 : 0) << c.version;
    }
}

TEST(PropertyBlock, ByteStringCountIsUnsigned) {
    struct Case {
        const char* what;
        std::uint32_t count;
        bool fontRead;
    };
    const Case cases[] = {
        {"count 0 is an empty value, the next field follows", 0, true},
        {"count 2^31 runs past the block: it and all after it stay empty", 0x80000000u, false},
        {"count 0xFFFFFFFF likewise", 0xFFFFFFFFu, false},
    };
    for (const Case& c : cases) {
        kit::PropertyBlockWriter w;
        w.text("cap");
        const Bytes head = w.block();
        // The block holds the caption, the skin's byte count, then a font of length 4 and a
        // textColour of 7. Because the count is unsigned, 0x80000000 is 2^31 bytes, past the end
        // of the block, and reading stops there.
        const Bytes block = cat({head, i32(static_cast<std::int32_t>(c.count)), i32(4), str("font"), i32(7)});
        const kit::ButtonExValues v = kit::readButtonExValues(block);
        EXPECT_EQ(v.caption, "cap") << c.what;
        EXPECT_TRUE(v.skin.empty()) << c.what;
        EXPECT_EQ(v.font, c.fontRead ? str("font") : Bytes{}) << c.what;
        EXPECT_EQ(v.textColour, c.fontRead ? 7u : 0u) << c.what;
    }
}

TEST(PropertyBlock, TextWithoutNulRunsOut) {
    kit::PropertyBlockWriter w;
    // The header from a default writer is followed by text with no NUL. The unterminated text runs
    // out, so the caption and every field after it keep their defaults.
    const Bytes block = cat({w.block(), str("no terminator")});
    const kit::LabelExValues v = kit::readLabelExValues(block);
    EXPECT_EQ(v, kit::LabelExValues{});
}
