#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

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

// GetModuleFileNameA's ways with a path: written whole with its NUL when it
// fits, else cut to the buffer in one of three ways.
enum class Cut { NoNul, EndsInNul, WholeCharacters };

struct ModulePathCall {
    std::string path;
    Cut cut;
    std::vector<std::uint32_t> sizesOffered;

    std::uint32_t operator()(char* buffer, std::uint32_t size) {
        sizesOffered.push_back(size);
        if (path.size() < size) {
            std::memcpy(buffer, path.c_str(), path.size() + 1);
            return static_cast<std::uint32_t>(path.size());
        }
        if (cut != Cut::WholeCharacters) {
            std::memcpy(buffer, path.data(), size);
            if (cut == Cut::EndsInNul) buffer[size - 1] = '\0';
            return size;
        }
        // Wine: no double-byte character is split, and a NUL follows when
        // there is room for it.
        std::uint32_t n = 0;
        while (n < size) {
            const std::uint32_t step = static_cast<unsigned char>(path[n]) >= 0x81 ? 2 : 1;
            if (n + step > size) break;
            n += step;
        }
        std::memcpy(buffer, path.data(), n);
        if (n < size) buffer[n] = '\0';
        return n;
    }
};

TEST(ModulePath, APathThatMayHaveBeenCutIsReadAgainWhole) {
    struct Case { std::size_t length; std::vector<std::uint32_t> sizes; };
    const Case cases[] = {
        {258, {260}},            // fits with a byte to spare: the one 260-byte call
        {259, {260, 520}},       // fits exactly, but a cut could look the same
        {260, {260, 520}},       // no room for the NUL
        {375, {260, 520}},       // 14 folders of Chinese names in code page 936
        {1040, {260, 520, 1040, 2080}},
        {40000, {260, 520, 1040, 2080, 4160, 8320, 16640, 33280, kLongestModulePathBuffer}},
    };
    for (const Case& c : cases) {
        // 最 and a separator over and over: after "C:\a" a cut at 260 bytes
        // falls inside a character, after "C:\" between two.
        for (const char* start : {"C:\\", "C:\\a"}) {
            for (Cut cut : {Cut::NoNul, Cut::EndsInNul, Cut::WholeCharacters}) {
                std::string path = start;
                while (path.size() < c.length) path += "\xD7\xEE\\";
                path.resize(c.length);
                ModulePathCall call{path, cut, {}};
                const std::string what = std::to_string(c.length) + " bytes after " + start + ", cut " +
                                         std::to_string(static_cast<int>(cut));
                EXPECT_EQ(readWholeModulePath(std::ref(call)), path) << what;
                EXPECT_EQ(call.sizesOffered, c.sizes) << what;
            }
        }
    }
}

TEST(ModulePath, AFailedReadGivesNoPath) {
    EXPECT_EQ(readWholeModulePath([](char*, std::uint32_t) -> std::uint32_t { return 0; }), "");
}

}  // namespace
