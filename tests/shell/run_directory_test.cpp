#include <gtest/gtest.h>

#include "platform/shell/run_directory.h"

namespace {

bool gbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }
bool noLeadByte(unsigned char) { return false; }

TEST(RunDirectory, CutAtTheLastRealSeparator) {
    struct Case { const char* path; const char* directory; };
    const Case cases[] = {
        {"C:\\Tools\\Qorvalin.exe", "C:\\Tools"},
        {"D:\\Qorvalin.exe", "D:"},  // a drive root keeps no backslash
        {"Qorvalin.exe", ""},
        {"\\\\server\\share\\q.exe", "\\\\server\\share"},
        // 嘰 (87 5C) ends the directory: its 0x5C is no separator.
        {"C:\\a\x87\x5C\\Qorvalin.exe", "C:\\a\x87\x5C"},
        // The same bytes as the file name's last character are not cut either.
        {"C:\\dir\\x\x87\x5C.exe", "C:\\dir"},
        // 表 (B1 ED) and a plain directory.
        {"C:\\\xB1\xED\\q.exe", "C:\\\xB1\xED"},
    };
    for (const Case& c : cases) EXPECT_EQ(runDirectoryOf(c.path, gbkLeadByte), c.directory) << c.path;
}

TEST(RunDirectory, WithoutDoubleByteCodePageEveryBackslashSeparates) {
    EXPECT_EQ(runDirectoryOf("C:\\a\x87\x5C" "b.exe", noLeadByte), "C:\\a\x87");
}

TEST(RunDirectory, ALeadByteAtTheVeryEndReadsNothingBeyond) {
    EXPECT_EQ(runDirectoryOf("C:\\a\\\x87", gbkLeadByte), "C:\\a");
}

}  // namespace
