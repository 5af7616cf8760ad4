/*
 * Converts each of the kit's three control kinds between its value struct and its property block.
 * It reads or writes the fields one by one, in the block's fixed order, through
 * PropertyBlockReader and PropertyBlockWriter. The block carries no field names, so a reader and
 * its writer must keep exactly the same order: a swap shifts every later field. The reader returns
 * 0 or empty once the block runs out, so a short block gives a struct with a zeroed tail instead
 * of an error. For frames, the header version also decides whether the later fields are read at
 * all.
 */
#include "platform/kit/format/control_values.h"

namespace kit {

ButtonExValues readButtonExValues(std::span<const std::uint8_t> block) {
    PropertyBlockReader r(block);
    ButtonExValues v;
    v.caption = r.text();
    v.skin = r.bytes();
    v.font = r.bytes();
    // Colours are stored as signed 32-bit integers, and the cast keeps the bit pattern: a stored
    // -1 becomes the colour 0xFFFFFFFF.
    v.textColour = static_cast<std::uint32_t>(r.integer());
    v.visible = r.flag();
    v.opacity = r.integer();
    v.cursors = r.bytes();
    v.disabled = r.flag();
    v.fadePeriod = r.integer();
    v.skinIndex = r.integer();
    return v;
}

LabelExValues readLabelExValues(std::span<const std::uint8_t> block) {
    PropertyBlockReader r(block);
    LabelExValues v;
    v.text = r.text();
    v.alignment = r.integer();
    v.wordWrap = r.flag();
    v.mousePassThrough = r.integer();
    v.font = r.bytes();
    v.textColour = static_cast<std::uint32_t>(r.integer());
    v.backgroundColour = static_cast<std::uint32_t>(r.integer());
    v.visible = r.flag();
    v.opacity = r.integer();
    v.hoverColours = r.integer();
    v.hoverTextColour = static_cast<std::uint32_t>(r.integer());
    v.pressedTextColour = static_cast<std::uint32_t>(r.integer());
    v.cursors = r.bytes();
    v.disabled = r.flag();
    v.reserved22 = r.integer();
    return v;
}

// Fields not set here keep the struct's defaults: zero, false or empty. The four maximized values
// stay -1 and titleWasStored stays false, so the default title applies.
WindowExValues defaultWindowExValues() {
    WindowExValues v;
    v.borderType = kLinesRounded;
    v.borderOuterColour = kDefaultBorderOuterColour;
    v.borderInnerColour = kDefaultBorderInnerColour;
    // Four bytes 100, 0, 0, 0: the picture id 100 as a little-endian 32-bit value.
    v.backgroundPicture = {kDefaultBackgroundPictureId, 0, 0, 0};
    v.showTitle = true;
    v.titleBar = true;
    v.dragMove = 1;
    v.layered = true;
    v.windowOpacity = 255;
    v.windowVisible = true;
    v.frameOpacity = 255;
    return v;
}

WindowExValues readWindowExValues(std::span<const std::uint8_t> block) {
    PropertyBlockReader r(block);
    WindowExValues v;
    v.borderType = r.integer();
    v.borderOuterColour = static_cast<std::uint32_t>(r.integer());
    v.borderInnerColour = static_cast<std::uint32_t>(r.integer());
    v.borderSkin = r.bytes();
    v.backgroundPicture = r.bytes();
    v.backgroundMode = r.integer();
    v.controlButtonSkins = r.bytes();
    v.showIcon = r.flag();
    v.showTitle = r.flag();
    v.titleBar = r.flag();
    v.resizable = r.flag();
    v.dragMove = r.integer();
    v.reserved20 = r.flag();
    v.reserved21 = r.integer();
    v.layered = r.flag();
    v.windowOpacity = r.integer();
    v.titleFont = r.bytes();
    v.titleColour = static_cast<std::uint32_t>(r.integer());
    v.windowVisible = r.flag();
    v.frameOpacity = r.integer();
    const std::uint32_t version = r.version();
    // A block of version 65336 skips these four values and keeps them at -1. A headerless block
    // (version 0) reads them, and any that run out become 0, not -1.
    if (version == 0 || version > 65336)
        for (std::int32_t& m : v.maximized) m = r.integer();
    // Example: a block of version 65338 passes the first test but not this one, so iconPicture
    // through controlButtonSkinIndex keep their defaults and titleWasStored stays false.
    if (version == 0 || version > 65339) {
        v.iconPicture = r.bytes();
        v.title = r.text();
        // This is set whenever the group is entered, even if the text ran out and came back empty.
        v.titleWasStored = true;
        v.defaultCursors = r.bytes();
        v.frameDisabled = r.flag();
        v.buttonFadePeriod = r.integer();
        v.skinSet1 = r.bytes();
        v.skinSet2 = r.bytes();
        v.borderSkinIndex = r.integer();
        v.backgroundIndex = r.integer();
        v.controlButtonSkinIndex = r.integer();
    }
    return v;
}

Bytes writeButtonExValues(const ButtonExValues& v) {
    PropertyBlockWriter w;
    w.text(v.caption).bytes(v.skin).bytes(v.font).integer(static_cast<std::int32_t>(v.textColour));
    w.flag(v.visible).integer(v.opacity).bytes(v.cursors).flag(v.disabled);
    w.integer(v.fadePeriod).integer(v.skinIndex);
    return w.block();
}

Bytes writeLabelExValues(const LabelExValues& v) {
    PropertyBlockWriter w;
    w.text(v.text).integer(v.alignment).flag(v.wordWrap).integer(v.mousePassThrough).bytes(v.font);
    w.integer(static_cast<std::int32_t>(v.textColour)).integer(static_cast<std::int32_t>(v.backgroundColour));
    w.flag(v.visible).integer(v.opacity).integer(v.hoverColours);
    w.integer(static_cast<std::int32_t>(v.hoverTextColour)).integer(static_cast<std::int32_t>(v.pressedTextColour));
    w.bytes(v.cursors).flag(v.disabled).integer(v.reserved22);
    return w.block();
}

// Every field is written, including the maximized values and the later group, because the writer's
// default header names version 65340, which passes both tests in readWindowExValues.
// titleWasStored is not written, and reading the block back sets it true.
Bytes writeWindowExValues(const WindowExValues& v) {
    PropertyBlockWriter w;
    w.integer(v.borderType).integer(static_cast<std::int32_t>(v.borderOuterColour));
    w.integer(static_cast<std::int32_t>(v.borderInnerColour)).bytes(v.borderSkin).bytes(v.backgroundPicture);
    w.integer(v.backgroundMode).bytes(v.controlButtonSkins).flag(v.showIcon).flag(v.showTitle);
    w.flag(v.titleBar).flag(v.resizable).integer(v.dragMove).flag(v.reserved20).integer(v.reserved21);
    w.flag(v.layered).integer(v.windowOpacity).bytes(v.titleFont).integer(static_cast<std::int32_t>(v.titleColour));
    w.flag(v.windowVisible).integer(v.frameOpacity);
    for (std::int32_t m : v.maximized) w.integer(m);
    w.bytes(v.iconPicture).text(v.title).bytes(v.defaultCursors).flag(v.frameDisabled);
    w.integer(v.buttonFadePeriod).bytes(v.skinSet1).bytes(v.skinSet2);
    w.integer(v.borderSkinIndex).integer(v.backgroundIndex).integer(v.controlButtonSkinIndex);
    return w.block();
}

}  // namespace kit
