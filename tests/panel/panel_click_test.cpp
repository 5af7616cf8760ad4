// The real panel on its real layout, in the test process: the start-up check
// passes on the INI file beside this exe, then clicks are sent to the window
// as mouse messages and the clipboard and the status label are read back.
// Captions and confirmations come from the tests' own table of the buttons,
// never from the layout under test.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "panel/globals.h"
#include "panel/main_window_layout.h"
#include "platform/kit/format/control_values.h"
#include "platform/kit/kit_host.h"
#include "platform/os/text.h"
#include "platform/shell/layout_block.h"
#include "platform/shell/control_properties.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/window_builder.h"
#include "tests/kit/look/look_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/test_clipboard.h"

namespace {

using namespace panel_driver;
using signature_buttons::button;
using signature_buttons::copiedText;
using signature_buttons::notCopiedText;

const std::string kSection = "[\xC5\xE4\xD6\xC3]\r\n";  // [配置]
const std::string kStatusLabelName = "\xB1\xEA\xC7\xA9" "EX1";  // 标签EX1

void writeIni(const std::string& body) {
    std::ofstream(iniPath(), std::ios::binary | std::ios::trunc) << kSection << body;
}

std::string withNul(const std::string& s) { return std::string(s.c_str(), s.size() + 1); }

// "<caption of 按钮EXn>=value of n 值" for every button.
std::string valueOf(int n) { return "value of " + std::to_string(n) + " \xD6\xB5"; }  // 值
std::string everyButtonsValue() {
    std::string body;
    for (const signature_buttons::Button& b : signature_buttons::kButtons)
        body += std::string(b.caption) + "=" + valueOf(b.number) + "\r\n";
    return body;
}

// A second window laid out like the main one, whose status label holds from
// its creation the text that a click on kLaidOutButton is to show: the
// label's pixels after that click must be these. Nothing in it is bound.
constexpr std::uint32_t kLaidOutWindowId = 2;
constexpr int kLaidOutButton = 7;

layout::StoredLayout embeddedMainLayout() {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(kLayoutResourceId), RT_RCDATA);
    HGLOBAL loaded = found ? LoadResource(nullptr, found) : nullptr;
    const auto* bytes = loaded ? static_cast<const std::uint8_t*>(LockResource(loaded)) : nullptr;
    if (!bytes) throw std::runtime_error("the test has no embedded layout");
    auto layouts = layout::decodeLayoutBlock({bytes, SizeofResource(nullptr, found)});
    if (!layouts || layouts->size() != 1) throw std::runtime_error("the embedded layout does not decode");
    return layouts->front();
}

layout::Bytes mainLayoutAndOneLaidOutWithTheConfirmation() {
    layout::StoredLayout main = embeddedMainLayout();
    layout::StoredLayout laidOut = main;
    laidOut.windowId = kLaidOutWindowId;
    for (layout::StoredRecord& r : laidOut.records) {
        r.bindings.clear();
        if (r.name != kStatusLabelName) continue;
        kit::LabelExValues label = kit::readLabelExValues(r.kindData);
        label.text = copiedText(kLaidOutButton);
        r.kindData = kit::writeLabelExValues(label);
    }
    return layout::encodeLayoutBlock({main, laidOut});
}

class PanelClick : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        writeIni(everyButtonsValue());
        static const layout::Bytes block = mainLayoutAndOneLaidOutWithTheConfirmation();
        useLayoutBlockForTesting(block);
        startPanel();
    }
    void SetUp() override { writeIni(everyButtonsValue()); }
};

// First in the suite: no click has been made yet.
TEST_F(PanelClick, TheWindowOpensWithThePromptAndTheCheckSetThePath) {
    ASSERT_TRUE(IsWindowVisible(mainWindow()));
    EXPECT_EQ(statusText(), signature_buttons::kPrompt);
    EXPECT_STREQ(configFilePath, iniPath().c_str());
}

TEST_F(PanelClick, EachButtonCopiesTheValueOfItsOwnCaption) {
    for (int n = 1; n <= 50; ++n) {
        clickControl(buttonName(n));
        EXPECT_EQ(clipboardBlock(), withNul(valueOf(n))) << n;
        EXPECT_EQ(statusText(), copiedText(n)) << n;
    }
}

// The label's mirrored text says nothing of what it draws: its pixels after a
// click must be those of a label that was laid out with the expected text from
// the start (and differ from the prompt's, so that the comparison sees text).
TEST_F(PanelClick, TheLabelAfterAClickDrawsTheConfirmationItself) {
    const ControlPlacement* label = control(kStatusLabelName).place;
    ASSERT_NE(label, nullptr);
    auto labelPixels = [&](HWND window) {
        return looktest::crop(looktest::surfaceOf(window), label->left, label->top, label->width, label->height).pixels;
    };
    clickControl(buttonName(1));
    clickControl(buttonName(kLaidOutButton));
    ASSERT_EQ(statusText(), copiedText(kLaidOutButton));
    const std::vector<std::uint32_t> afterClick = labelPixels(mainWindow());

    loadStartupWindow(kLaidOutWindowId);
    pumpMessages();
    HWND laidOut = findLayout(kLaidOutWindowId)->records.front().liveWindow();
    ASSERT_NE(laidOut, nullptr);
    const std::vector<std::uint32_t> expected = labelPixels(laidOut);
    writeControlProperty(kLaidOutWindowId, kStatusLabelId, kCaptionProperty, -1,
                         PropertyValue::ofText(signature_buttons::kPrompt));
    pumpMessages();
    const std::vector<std::uint32_t> prompt = labelPixels(laidOut);
    DestroyWindow(laidOut);
    pumpMessages();

    EXPECT_TRUE(afterClick == expected) << "the label does not draw " << copiedText(kLaidOutButton);
    EXPECT_FALSE(prompt == expected) << "the label's pixels do not show its text";
}

// Only the credit label here: a press on the frame's background (and on the
// status label's transparent part, which lets it through) starts the
// system's move loop, which waits for a real mouse; the end-to-end tests
// click those with real mouse events.
TEST_F(PanelClick, TheCreditLabelChangesNothing) {
    clickControl(buttonName(1));
    putOnClipboard("kept");
    const std::string before = statusText();
    clickControl("\xB1\xEA\xC7\xA9" "EX2");
    EXPECT_EQ(clipboardBlock(), withNul("kept"));
    EXPECT_EQ(statusText(), before);
}

// Another process holds the clipboard open for four seconds (the harness's
// qv_clipboard). Every click in that time, on one button after another, gives
// up long before the hold ends, says so in the label with its own caption and
// leaves the former contents; once the clipboard is free the next click
// copies. How quickly a click gives up is a benchmark figure, not a check.
TEST_F(PanelClick, AClipboardHeldOpenElsewhereIsReportedAndKeepsItsContents) {
    putOnClipboard("kept");
    Sleep(100);
    {
        ChildProcess holder(testExeDirectory() + "\\..\\tools\\qv_clipboard.exe", "hold 4000");
        ASSERT_TRUE(holder.waitForLine("held"));
        int clicks = 0;
        for (; clicks < 12 && holder.running(); ++clicks) {
            const int n = 1 + clicks;
            const DWORD start = GetTickCount();
            clickControl(buttonName(n));
            const DWORD took = GetTickCount() - start;
            if (!holder.running()) break;  // released during this click: it may have copied
            // A second is far beyond the retry window yet far below the hold:
            // only a click that waits for the clipboard fails it.
            EXPECT_LT(took, 1000u) << "a click that waited for the clipboard, button " << n;
            EXPECT_EQ(statusText(), notCopiedText(n)) << n;
            Sleep(50);
        }
        EXPECT_GE(clicks, 5) << "too few clicks fitted in the hold";
        EXPECT_EQ(holder.finish(), 0u);
    }
    EXPECT_EQ(clipboardBlock(), withNul("kept"));
    Sleep(100);
    clickControl(buttonName(1));
    EXPECT_EQ(clipboardBlock(), withNul(valueOf(1)));
    EXPECT_EQ(statusText(), copiedText(1));
}

// Each push of the whole window costs milliseconds under Wine: every change a
// message makes (the release, the handler's new label text) goes out in one
// push, and before the message returns, so a sender finds the window drawn.
TEST_F(PanelClick, EachMouseMessageOfAClickPresentsOnceBeforeItReturns) {
    kit::KitHost* host = kit::KitHost::forWindow(mainWindow());
    auto centreOf = [](int n) {
        return MAKELPARAM(button(n).left + signature_buttons::kWidth / 2, button(n).top + signature_buttons::kHeight / 2);
    };
    const LPARAM onFirst = centreOf(3);
    const LPARAM onSecond = centreOf(4);
    clickControl(buttonName(1));
    struct Step { const char* what; UINT msg; WPARAM keys; LPARAM at; std::uint64_t pushes; };
    const Step steps[] = {
        {"the pointer enters a button", WM_MOUSEMOVE, 0, onFirst, 1},
        {"it moves within the button", WM_MOUSEMOVE, 0, onFirst, 0},
        {"press", WM_LBUTTONDOWN, MK_LBUTTON, onFirst, 1},
        {"release: the button's state and the label's new text", WM_LBUTTONUP, 0, onFirst, 1},
        {"to the next button: one leaves, one enters", WM_MOUSEMOVE, 0, onSecond, 1},
        {"press", WM_LBUTTONDOWN, MK_LBUTTON, onSecond, 1},
        {"release", WM_LBUTTONUP, 0, onSecond, 1},
    };
    for (const Step& step : steps) {
        pumpMessages();
        const std::uint64_t before = host->presentsForTesting();
        SendMessageA(mainWindow(), step.msg, step.keys, step.at);
        EXPECT_EQ(host->presentsForTesting() - before, step.pushes) << step.what;
    }
    EXPECT_EQ(statusText(), copiedText(4));
}

TEST_F(PanelClick, AClickLeavesNoTextBehind) {
    clickControl(buttonName(1));
    const std::size_t before = liveTextBlocks();
    for (int i = 0; i < 200; ++i) clickControl(buttonName(1 + i % 50));
    EXPECT_EQ(liveTextBlocks(), before);
}

}  // namespace
