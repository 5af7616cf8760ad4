// The stored layout of the main window, checked as data.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "panel/main_window_layout.h"
#include "platform/kit/format/control_values.h"
#include "tests/support/signature_buttons.h"

namespace {

using signature_buttons::buttonName;
const std::string kStatusLabel = "\xB1\xEA\xC7\xA9" "EX1";  // 标签EX1
const std::string kCreditLabel = "\xB1\xEA\xC7\xA9" "EX2";  // 标签EX2
const std::string kFrame = "\xB4\xB0\xBF\xDA" "EX1";         // 窗口EX1

// emplace keeps the first control on a duplicate name, so a map smaller than the list shows a
// repeated name.
std::map<std::string, ControlPlacement> byName() {
    std::map<std::string, ControlPlacement> m;
    for (const ControlPlacement& c : mainWindowControls()) m.emplace(c.name, c);
    return m;
}

TEST(MainWindowLayout, FiftyButtonsTwoLabelsAndTheFrameLast) {
    auto controls = mainWindowControls();
    // 50 buttons, two labels and the frame.
    ASSERT_EQ(controls.size(), 53u);
    EXPECT_EQ(controls.front().name, kCreditLabel);
    EXPECT_EQ(controls.back().name, kFrame);
    // kStatusLabelId counts from 1, so the list index is one less.
    EXPECT_EQ(controls[kStatusLabelId - 1].name, kStatusLabel) << "kStatusLabelId names the status label";
    auto m = byName();
    EXPECT_EQ(m.size(), 53u) << "names are unique";
    for (int n = 1; n <= 50; ++n) {
        ASSERT_TRUE(m.count(buttonName(n))) << n;
        EXPECT_EQ(m[buttonName(n)].kind, ControlKindName::ButtonEx);
        EXPECT_TRUE(m[buttonName(n)].clickBound);
    }
    for (const auto& name : {kStatusLabel, kCreditLabel, kFrame}) EXPECT_FALSE(m[name].clickBound) << name;
}

TEST(MainWindowLayout, CaptionsAreDistinctDoubleByteTextsOfTwoToSevenCharacters) {
    std::set<std::string> seen;
    for (const ControlPlacement& c : mainWindowControls()) {
        if (c.kind != ControlKindName::ButtonEx) continue;
        std::string caption = c.text;
        EXPECT_TRUE(seen.insert(caption).second) << "duplicate caption";
        // An even byte count of 4 to 14 with a lead byte of 0x81 or above at each even offset
        // means 2 to 7 double-byte characters.
        EXPECT_EQ(caption.size() % 2, 0u);
        EXPECT_GE(caption.size(), 4u);
        EXPECT_LE(caption.size(), 14u);
        for (std::size_t i = 0; i < caption.size(); i += 2)
            EXPECT_GE(static_cast<unsigned char>(caption[i]), 0x81) << "no single-byte character";
    }
    // 50 distinct captions means no button lacks a caption and none shares one.
    EXPECT_EQ(seen.size(), 50u);
}

// Every button against the table written out apart from the layout; the
// labels and the frame by their own rows.
TEST(MainWindowLayout, PlacesAndCaptionsOfEveryControl) {
    // Expected places come from the tests' own button table, not from the layout, so an error in
    // the layout cannot agree with itself.
    struct Case { std::string name; int left, top, width, height; const char* text; };
    std::vector<Case> cases;
    for (const signature_buttons::Button& b : signature_buttons::kButtons)
        cases.push_back({buttonName(b.number), b.left, b.top, signature_buttons::kWidth, signature_buttons::kHeight,
                         b.caption});
    cases.push_back({kStatusLabel, 65, 40, 248, 32, signature_buttons::kPrompt});
    // A null text skips the caption check for that row.
    cases.push_back({kCreditLabel, 266, 713, 104, 26, nullptr});
    cases.push_back({kFrame, 0, 0, 60, 60, nullptr});
    auto m = byName();
    for (const Case& c : cases) {
        ASSERT_TRUE(m.count(c.name)) << c.name;
        const ControlPlacement& p = m.at(c.name);
        EXPECT_EQ(p.left, c.left) << c.name;
        EXPECT_EQ(p.top, c.top) << c.name;
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        if (c.text) EXPECT_STREQ(p.text, c.text) << c.name;
    }
}

// Both loops stop before the last control, the frame, so every other pair is compared. Shared
// edges count as apart: a control at left 0 and width 60 and one at left 60 do not overlap.
TEST(MainWindowLayout, NoTwoControlsOverlapExceptOnTheFrame) {
    auto controls = mainWindowControls();
    for (std::size_t i = 0; i + 1 < controls.size(); ++i)
        for (std::size_t j = i + 1; j + 1 < controls.size(); ++j) {
            const auto &a = controls[i], &b = controls[j];
            bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                         b.top + b.height <= a.top;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
}

TEST(MainWindowLayout, TheEncodedLayoutBindsFiftyOneEventsAndStoresTextsInTheKindData) {
    layout::StoredLayout stored = mainWindowLayout(SKIN_DIR);
    // One window record plus the 53 controls. The 51 bindings are the 50 button clicks plus the
    // window's created handler.
    ASSERT_EQ(stored.records.size(), 54u);
    const layout::StoredRecord& window = stored.records.front();
    EXPECT_EQ(window.kind, "core.Window");
    EXPECT_EQ(window.width, 380);
    EXPECT_EQ(window.height, 747);
    int bindings = 0;
    for (const auto& r : stored.records) bindings += static_cast<int>(r.bindings.size());
    EXPECT_EQ(bindings, 51);
    ASSERT_EQ(window.bindings.size(), 1u);
    EXPECT_EQ(window.bindings[0].handler, kCreatedHandlerName);

    for (std::size_t i = 1; i < stored.records.size(); ++i) {
        const auto& r = stored.records[i];
        // Records follow the control list one place later, with ids counting up from 1.
        const ControlPlacement& p = mainWindowControls()[i - 1];
        EXPECT_EQ(r.id, i);
        EXPECT_EQ(r.name, p.name);
        if (r.kind == "ButtonEx") {
            EXPECT_EQ(kit::readButtonExValues(r.kindData).caption, p.text);
            ASSERT_EQ(r.bindings.size(), 1u);
            EXPECT_EQ(r.bindings[0].event, 0);
            EXPECT_EQ(r.bindings[0].handler, kClickHandlerName);
        } else if (r.kind == "LabelEx") {
            EXPECT_EQ(kit::readLabelExValues(r.kindData).text, p.text);
        } else {
            // A record that is neither a button nor a label must be the frame, and it carries the
            // window title.
            EXPECT_EQ(r.kind, "WindowEx");
            EXPECT_EQ(kit::readWindowExValues(r.kindData).title, kMainWindowTitle);
        }
    }
}

TEST(MainWindowLayout, TitleIsTheNameEightSpacesADomainThenFirstPublished) {
    std::string title = kMainWindowTitle;
    // "Qorvalin" plus eight spaces fills the first 16 bytes.
    ASSERT_EQ(title.rfind("Qorvalin        ", 0), 0u);
    // A ninth space would fail here, so the domain starts exactly at offset 16.
    EXPECT_NE(title[16], ' ');
    const std::string firstPublished = "\xCA\xD7\xB7\xA2";  // 首发
    ASSERT_GT(title.size(), 16 + firstPublished.size());
    EXPECT_EQ(title.substr(title.size() - firstPublished.size()), firstPublished);
    // The domain lies between offset 16 and the four-byte suffix. In a 30-byte title it is 10
    // bytes long.
    std::string domain = title.substr(16, title.size() - 16 - firstPublished.size());
    EXPECT_EQ(domain.find(' '), std::string::npos);
    EXPECT_NE(domain.find('.'), std::string::npos);
}

}  // namespace
