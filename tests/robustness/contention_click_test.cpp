// A click while another process holds the clipboard open, timed in process
// around the handler itself: however long the other process keeps it, each
// click gives up within 150 ms, says so in the label and leaves the former
// contents; once the clipboard is free the next click copies.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>

#include "panel/globals.h"
#include "panel/handlers.h"
#include "panel/main_window_layout.h"
#include "tests/support/child_process.h"
#include "tests/support/panel_driver.h"
#include "tests/support/test_clipboard.h"

namespace {

using namespace panel_driver;

TEST(ClipboardContention, EachClickGivesUpQuicklyAndTheNextFreeOneCopies) {
    struct Key { std::uint32_t id; const char* caption; };
    std::vector<Key> keys;
    std::string ini = "[\xC5\xE4\xD6\xC3]\r\n";  // [配置]
    auto controls = mainWindowControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].clickBound) {
            keys.push_back({static_cast<std::uint32_t>(i + 1), controls[i].text});
            ini.append(controls[i].text).append("=value ").append(std::to_string(i)).append("\r\n");
        }
    std::ofstream(iniPath(), std::ios::binary | std::ios::trunc) << ini;
    startPanel();

    putOnClipboard("former contents");
    Sleep(100);
    {
        // Another process holds the clipboard open for four seconds.
        ChildProcess holder(testExeDirectory() + "\\..\\tools\\qv_clipboard.exe", "hold 4000");
        ASSERT_TRUE(holder.waitForLine("held"));
        int clicks = 0;
        for (; clicks < 12 && holder.running(); ++clicks) {
            const Key& k = keys[clicks % keys.size()];
            LARGE_INTEGER f, t0, t1;
            QueryPerformanceFrequency(&f);
            QueryPerformanceCounter(&t0);
            onSignatureButtonClick(EventSource{kMainWindowId, k.id});
            QueryPerformanceCounter(&t1);
            const double ms = static_cast<double>(t1.QuadPart - t0.QuadPart) * 1000.0 / static_cast<double>(f.QuadPart);
            if (!holder.running()) break;  // released during this click: it may have copied
            EXPECT_LT(ms, 150.0) << "click " << clicks;
            EXPECT_EQ(statusText(), kNotCopied + k.caption + kSignature) << "click " << clicks;
            pumpMessages();
            Sleep(50);
        }
        EXPECT_GE(clicks, 5) << "too few clicks fitted in the hold";
        EXPECT_EQ(holder.finish(), 0u);
    }
    EXPECT_EQ(clipboardText(), "former contents");
    Sleep(100);
    onSignatureButtonClick(EventSource{kMainWindowId, keys[0].id});
    EXPECT_EQ(statusText(), kCopied + keys[0].caption + kSignature);
    EXPECT_EQ(clipboardText(), std::string("value ").append(std::to_string(keys[0].id - 1)));
}

}  // namespace
