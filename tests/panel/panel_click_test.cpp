// The real panel on its real layout, in the test process: the start-up check
// passes on the INI file beside this exe, then clicks are sent to the window
// as mouse messages and the clipboard and the status label are read back.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>

#include "panel/globals.h"
#include "panel/main_window_layout.h"
#include "platform/kit/kit_host.h"
#include "platform/os/text.h"
#include "tests/support/child_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/test_clipboard.h"

namespace {

using namespace panel_driver;

const std::string kSection = "[\xC5\xE4\xD6\xC3]\r\n";  // [配置]
const std::string kEnd = "\xBD\xE1\xCA\xF8";              // 结束

void writeIni(const std::string& body) {
    std::ofstream(iniPath(), std::ios::binary | std::ios::trunc) << kSection << body;
}

std::string withNul(const std::string& s) { return std::string(s.c_str(), s.size() + 1); }

class PanelClick : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        writeIni(kEnd + "=end value\r\n");
        startPanel();
    }
    void SetUp() override { writeIni(kEnd + "=end value\r\n"); }
};

TEST_F(PanelClick, TheWindowOpensWithThePromptAndTheCheckSetThePath) {
    ASSERT_TRUE(IsWindowVisible(mainWindow()));
    EXPECT_STREQ(configFilePath, iniPath().c_str());
}

TEST_F(PanelClick, EachButtonCopiesTheValueOfItsOwnCaption) {
    std::string body;
    for (int n = 1; n <= 50; ++n) {
        const ControlPlacement* p = control(buttonName(n)).place;
        body += std::string(p->text) + "=value of " + std::to_string(n) + " \xD6\xB5\r\n";  // 值
    }
    writeIni(body);
    for (int n = 1; n <= 50; ++n) {
        clickControl(buttonName(n));
        EXPECT_EQ(clipboardBlock(), withNul("value of " + std::to_string(n) + " \xD6\xB5")) << n;
        EXPECT_EQ(statusText(), kCopied + control(buttonName(n)).place->text + kSignature) << n;
    }
}

TEST_F(PanelClick, MissingKeysEditsAndDeletionsShowAtTheNextClick) {
    struct Step { std::string ini; bool deleteFile; std::string expected; };
    const std::string buttonEx14 = "\xD6\xC3\xBC\xF4\xCC\xF9\xB0\xE5\xCE\xC4\xB1\xBE";  // 置剪贴板文本, the wrong 贴
    const Step steps[] = {
        {kEnd + "=first\r\n", false, "first"},
        {kEnd + "=second \xB5\xDA\xB6\xFE\r\n", false, "second \xB5\xDA\xB6\xFE"},  // 第二
        {"other=x\r\n", false, ""},
        {kEnd + "=\r\n", false, ""},
        {kEnd + "=back\r\n", true, ""},
    };
    for (const Step& s : steps) {
        writeIni(s.ini);
        if (s.deleteFile) DeleteFileA(iniPath().c_str());
        putOnClipboard("former");
        clickControl(buttonName(1));
        EXPECT_EQ(clipboardBlock(), withNul(s.expected)) << s.ini;
        EXPECT_EQ(statusText(), kCopied + kEnd + kSignature);
    }
    writeIni(buttonEx14 + "=spelled with the wrong character\r\n");
    clickControl(buttonName(14));
    EXPECT_EQ(clipboardBlock(), withNul(""));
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

// Another process holds the clipboard open (the harness's qv_clipboard).
class ClipboardHolder : public ChildProcess {
public:
    explicit ClipboardHolder(int milliseconds)
        : ChildProcess(testExeDirectory() + "\\..\\tools\\qv_clipboard.exe", "hold " + std::to_string(milliseconds)) {
        held_ = waitForLine("held");
    }
    bool held() const { return held_; }
private:
    bool held_ = false;
};

TEST_F(PanelClick, AClipboardHeldOpenElsewhereIsReportedAndKeepsItsContents) {
    putOnClipboard("kept");
    {
        ClipboardHolder holder(1500);
        ASSERT_TRUE(holder.held());
        DWORD start = GetTickCount();
        clickControl(buttonName(1));
        DWORD took = GetTickCount() - start;
        EXPECT_LT(took, 1000u) << "a click never waits long";
        EXPECT_EQ(statusText(), kNotCopied + kEnd + kSignature);
    }
    EXPECT_EQ(clipboardBlock(), withNul("kept"));
    clickControl(buttonName(1));
    EXPECT_EQ(clipboardBlock(), withNul("end value"));
    EXPECT_EQ(statusText(), kCopied + kEnd + kSignature);
}

// Each push of the whole window costs milliseconds under Wine: every change a
// message makes (the release, the handler's new label text) goes out in one
// push, and before the message returns, so a sender finds the window drawn.
TEST_F(PanelClick, EachMouseMessageOfAClickPresentsOnceBeforeItReturns) {
    kit::KitHost* host = kit::KitHost::forWindow(mainWindow());
    const ControlPlacement* first = control(buttonName(3)).place;
    const ControlPlacement* second = control(buttonName(4)).place;
    const LPARAM onFirst = MAKELPARAM(first->left + first->width / 2, first->top + first->height / 2);
    const LPARAM onSecond = MAKELPARAM(second->left + second->width / 2, second->top + second->height / 2);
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
    EXPECT_EQ(statusText(), kCopied + control(buttonName(4)).place->text + kSignature);
}

TEST_F(PanelClick, AClickLeavesNoTextBehind) {
    clickControl(buttonName(1));
    const std::size_t before = liveTextBlocks();
    for (int i = 0; i < 200; ++i) clickControl(buttonName(1 + i % 50));
    EXPECT_EQ(liveTextBlocks(), before);
}

}  // namespace
