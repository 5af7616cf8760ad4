// The stored layout of the main window, checked as data.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "panel/main_window_layout.h"
#include "platform/kit/format/control_values.h"

namespace {

std::string button(int n) { return std::string("\xB0\xB4\xC5\xA5" "EX") + std::to_string(n); }  // 按钮EXn
const std::string kStatusLabel = "\xB1\xEA\xC7\xA9" "EX1";  // 标签EX1
const std::string kCreditLabel = "\xB1\xEA\xC7\xA9" "EX2";  // 标签EX2
const std::string kFrame = "\xB4\xB0\xBF\xDA" "EX1";         // 窗口EX1

std::map<std::string, ControlPlacement> byName() {
    std::map<std::string, ControlPlacement> m;
    for (const ControlPlacement& c : mainWindowControls()) m.emplace(c.name, c);
    return m;
}

TEST(MainWindowLayout, FiftyButtonsTwoLabelsAndTheFrameLast) {
    auto controls = mainWindowControls();
    ASSERT_EQ(controls.size(), 53u);
    EXPECT_EQ(controls.front().name, kCreditLabel);
    EXPECT_EQ(controls.back().name, kFrame);
    EXPECT_EQ(controls[kStatusLabelId - 1].name, kStatusLabel) << "kStatusLabelId names the status label";
    auto m = byName();
    EXPECT_EQ(m.size(), 53u) << "names are unique";
    for (int n = 1; n <= 50; ++n) {
        ASSERT_TRUE(m.count(button(n))) << n;
        EXPECT_EQ(m[button(n)].kind, ControlKindName::ButtonEx);
        EXPECT_TRUE(m[button(n)].clickBound);
    }
    for (const auto& name : {kStatusLabel, kCreditLabel, kFrame}) EXPECT_FALSE(m[name].clickBound) << name;
}

TEST(MainWindowLayout, CaptionsAreDistinctDoubleByteTextsOfTwoToSevenCharacters) {
    std::set<std::string> seen;
    for (const ControlPlacement& c : mainWindowControls()) {
        if (c.kind != ControlKindName::ButtonEx) continue;
        std::string caption = c.text;
        EXPECT_TRUE(seen.insert(caption).second) << "duplicate caption";
        EXPECT_EQ(caption.size() % 2, 0u);
        EXPECT_GE(caption.size(), 4u);
        EXPECT_LE(caption.size(), 14u);
        for (std::size_t i = 0; i < caption.size(); i += 2)
            EXPECT_GE(static_cast<unsigned char>(caption[i]), 0x81) << "no single-byte character";
    }
    EXPECT_EQ(seen.size(), 50u);
}

TEST(MainWindowLayout, PlacesAndCaptionsOfTheLandmarks) {
    struct Case { std::string name; int left, top, width, height; const char* text; };
    const Case cases[] = {
        {button(1), 14, 72, 104, 26, "\xBD\xE1\xCA\xF8"},                                 // 结束
        {button(36), 14, 393, 104, 26, "\xC9\xBE\xB3\xFD\xCE\xC4\xBC\xFE"},               // 删除文件
        {button(18), 263, 72, 104, 26, "\xC8\xA1\xD7\xD6\xBD\xDA\xBC\xAF\xD7\xA2\xB2\xE1\xCF\xEE"},  // 取字节集注册项
        {button(17), 265, 112, 104, 26, "\xC8\xA1\xCA\xFD\xD6\xB5\xD7\xA2\xB2\xE1\xCF\xEE"},  // 取数值注册项
        {button(50), 15, 713, 104, 26, "\xC8\xA1\xD5\xFB"},                               // 取整
        {button(49), 141, 713, 104, 26, "\xD6\xC3\xCB\xE6\xBB\xFA\xCA\xFD\xD6\xD6\xD7\xD3"},  // 置随机数种子
        {button(14), 266, 232, 104, 26, "\xD6\xC3\xBC\xF4\xBC\xAD\xB0\xE5\xCE\xC4\xB1\xBE"},  // 置剪辑板文本
        {button(13), 266, 272, 104, 26, "\xC8\xA1\xBC\xF4\xCC\xF9\xB0\xE5\xCE\xC4\xB1\xBE"},  // 取剪贴板文本
        {kStatusLabel, 65, 40, 248, 32,  // 点击下面按钮，复制特征码
         "\xB5\xE3\xBB\xF7\xCF\xC2\xC3\xE6\xB0\xB4\xC5\xA5\xA3\xAC\xB8\xB4\xD6\xC6\xCC\xD8\xD5\xF7\xC2\xEB"},
        {kCreditLabel, 266, 713, 104, 26, nullptr},
        {kFrame, 0, 0, 60, 60, nullptr},
    };
    auto m = byName();
    for (const Case& c : cases) {
        const ControlPlacement& p = m.at(c.name);
        EXPECT_EQ(p.left, c.left) << c.name;
        EXPECT_EQ(p.top, c.top) << c.name;
        EXPECT_EQ(p.width, c.width) << c.name;
        EXPECT_EQ(p.height, c.height) << c.name;
        if (c.text) EXPECT_STREQ(p.text, c.text) << c.name;
    }
}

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
            EXPECT_EQ(r.kind, "WindowEx");
            EXPECT_EQ(kit::readWindowExValues(r.kindData).title, kMainWindowTitle);
        }
    }
}

TEST(MainWindowLayout, TitleIsTheNameEightSpacesADomainThenFirstPublished) {
    std::string title = kMainWindowTitle;
    ASSERT_EQ(title.rfind("Qorvalin        ", 0), 0u);
    EXPECT_NE(title[16], ' ');
    const std::string firstPublished = "\xCA\xD7\xB7\xA2";  // 首发
    ASSERT_GT(title.size(), 16 + firstPublished.size());
    EXPECT_EQ(title.substr(title.size() - firstPublished.size()), firstPublished);
    std::string domain = title.substr(16, title.size() - 16 - firstPublished.size());
    EXPECT_EQ(domain.find(' '), std::string::npos);
    EXPECT_NE(domain.find('.'), std::string::npos);
}

}  // namespace
