/*
 * Round-trips a small stored layout through the layout block encoder and decoder, then checks that
 * the decoder turns down damaged blocks. A sample with edge values is encoded and decoded back,
 * every prefix and one extra trailing byte must fail, and a bad header or an impossible layout
 * count must fail too.
 */
#include <gtest/gtest.h>

#include "platform/shell/layout_block.h"

namespace {

// The values are picked to stress the encoding: a negative left, a binding with a negative event
// and an empty handler name, and kind data holding both 0 and 255.
layout::StoredLayout sampleLayout() {
    layout::StoredLayout l;
    l.windowId = 7;
    auto& w = l.records.emplace_back();
    w.kind = "core.Window";
    w.width = 380;
    w.height = 747;
    w.bindings.push_back({0, "created"});
    auto& b = l.records.emplace_back();
    b.id = 1;
    b.kind = "ButtonEx";
    b.name = "\xB0\xB4\xC5\xA5" "EX1";  // 按钮EX1
    b.left = -3;
    b.cursor = {1, 2, 3};
    b.tag = "t";
    b.flags = layout::kVisible | layout::kTabStop;
    b.bindings.push_back({0, "click"});
    b.bindings.push_back({-5, ""});
    b.kindData = {0, 255, 7};
    return l;
}

TEST(LayoutBlock, RoundTripKeepsEveryField) {
    // The second layout has id 9 and no records, so the round trip also shows that an empty layout
    // survives and that the layouts keep their order.
    auto block = layout::encodeLayoutBlock({sampleLayout(), layout::StoredLayout{9, {}}});
    auto decoded = layout::decodeLayoutBlock(block);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 2u);
    const auto& l = decoded->front();
    EXPECT_EQ(l.windowId, 7u);
    ASSERT_EQ(l.records.size(), 2u);
    const auto& b = l.records[1];
    EXPECT_EQ(b.kind, "ButtonEx");
    EXPECT_EQ(b.name, "\xB0\xB4\xC5\xA5" "EX1");
    EXPECT_EQ(b.left, -3);
    EXPECT_EQ(b.cursor, (layout::Bytes{1, 2, 3}));
    EXPECT_EQ(b.flags, layout::kVisible | layout::kTabStop);
    ASSERT_EQ(b.bindings.size(), 2u);
    EXPECT_EQ(b.bindings[1].event, -5);
    EXPECT_EQ(b.bindings[1].handler, "");
    EXPECT_EQ(b.kindData, (layout::Bytes{0, 255, 7}));
    EXPECT_EQ(decoded->back().windowId, 9u);
}

TEST(LayoutBlock, EveryTruncationAndTrailingByteIsRejected) {
    auto block = layout::encodeLayoutBlock({sampleLayout()});
    // Each prefix from 0 to size-1 bytes must fail, so no shorter block may ever decode as
    // complete.
    for (std::size_t n = 0; n < block.size(); ++n)
        EXPECT_FALSE(layout::decodeLayoutBlock(std::span(block.data(), n))) << "cut at " << n;
    block.push_back(0);
    EXPECT_FALSE(layout::decodeLayoutBlock(block));
}

TEST(LayoutBlock, WrongMagicFormatOrHugeCountsAreRejected) {
    auto block = layout::encodeLayoutBlock({sampleLayout()});
    auto bad = block;
    bad[0] = 'X';
    EXPECT_FALSE(layout::decodeLayoutBlock(bad));
    bad = block;
    bad[8] = 2;  // format
    EXPECT_FALSE(layout::decodeLayoutBlock(bad));
    bad = block;
    // With all four bytes set to 0xFF, the count is far larger than the block could hold, so
    // decoding must fail rather than trust it.
    bad[12] = bad[13] = bad[14] = bad[15] = 0xFF;  // layout count
    EXPECT_FALSE(layout::decodeLayoutBlock(bad));
}

}  // namespace
