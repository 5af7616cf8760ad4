/*
 * Tests readIniValue, which looks up a key in one section of a file and returns a heap Text the
 * caller frees with freeText, or null when there is no value. Before each test the fixture writes
 * a code page 936 config file and a file that lacks the section. The cases cover defaults, blanks
 * and control bytes skipped before each name, double-byte keys and values, values cut to 10,239
 * bytes, names that make no Windows call, and reading the file afresh on every lookup.
 * liveTextBlocks shows that each call leaves only its result allocated.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>

#include "platform/os/ini_lookup.h"
#include "platform/os/text.h"
#include "tests/os/test_files.h"

namespace {

// Code page 936 texts used below.
#define SECTION "\xC5\xE4\xD6\xC3"        // 配置
#define OTHER_SECTION "\xC6\xE4\xCB\xFB"  // 其他
#define END_KEY "\xBD\xE1\xCA\xF8"        // 结束
#define EMPTY_KEY "\xBF\xD5\xD6\xB5"      // 空值
#define MISSING_KEY "\xCE\xDE\xB4\xCB\xBC\xFC"  // 无此键
#define ELSEWHERE_KEY "\xB6\xC0\xD3\xD0"  // 独有
#define DEFAULT "\xC4\xAC\xC8\xCF\xD6\xB5"      // 默认值
#define TRAIL_KEY "\x81\x5B\x81\x5C\x81\x5D"    // 乕乗乚: trail bytes '[', '\', ']'
// 特征码 乕乗乚 a=b;c [x] 、结束 : double-byte characters whose trail bytes are
// INI punctuation, an equals sign and a semicolon inside the value.
#define DOUBLE_BYTE_VALUE \
    "\xCC\xD8\xD5\xF7\xC2\xEB \x81\x5B\x81\x5C\x81\x5D a=b;c [x] \xA1\xA2\xBD\xE1\xCA\xF8"

const char kConfigName[] = "\xCC\xD8\xD5\xF7\xC2\xEB.ini";  // 特征码.ini

// The other section comes first and owns ELSEWHERE_KEY, so a lookup that ignored the section would
// find it. The plain "key" line is a trap: if skipping dropped a leading 0x7F or 0x80 byte, the
// lookup would land on it and return "without the first byte".
std::string configFile() {
    return std::string("[" OTHER_SECTION "]\r\n" ELSEWHERE_KEY "=elsewhere\r\n"
                       "[" SECTION "]\r\n"
                       END_KEY "=END\r\n"
                       EMPTY_KEY "=\r\n"
                       "key=without the first byte\r\n"
                       "\x7F" "key=with 7F\r\n"
                       "\x80" "key=with 80\r\n"
                       "\xA1\xA2" "key=with A1A2\r\n"
                       "\xFE\x50" "key=with FE50\r\n"
                       TRAIL_KEY "=" DOUBLE_BYTE_VALUE "\r\n") +
           "long10239=" + std::string(10239, 'x') + "\r\n" +
           "long10240=" + std::string(10240, 'y') + "\r\n" +
           "long30000=" + std::string(30000, 'z') + "\r\n";
}

// Which file a case names.
enum class File { Config, Missing, NoSection, ConfigAfterBlanks, Empty, Absent, BlanksOnly };

// omitDefault picks the three-argument overload; an expected value of nullopt means the result
// must be null.
struct Lookup {
    const char* what;
    File file;
    const char* section;
    const char* key;
    const char* defaultValue;
    bool omitDefault;
    std::optional<std::string> expected;  // nullopt: absent
};

class IniLookup : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write(kConfigName, configFile());
        dir.write("no-section.ini", "[" OTHER_SECTION "]\r\n" END_KEY "=elsewhere\r\n");
    }
    // ConfigAfterBlanks puts a space, a tab and byte 0x01 before a real path. Empty and Absent
    // share the empty string, and a caller passes Absent as null.
    std::string pathOf(File file) const {
        switch (file) {
            case File::Config: return dir.path(kConfigName);
            case File::Missing: return dir.path("missing.ini");
            case File::NoSection: return dir.path("no-section.ini");
            case File::ConfigAfterBlanks: return " \t\x01" + dir.path(kConfigName);
            case File::BlanksOnly: return " \t\r\n";
            case File::Empty: case File::Absent: return "";
        }
        return "";
    }
    ScratchDirectory dir;
};

TEST_F(IniLookup, ValuesAndAbsences) {
    const std::string v10239(10239, 'x');
    // An empty value is absent even with a default, and an empty default counts as none, so only a
    // non-empty default replaces a missing value. Values keep at most 10,239 bytes, which with the
    // NUL make 10,240, so the longer two come back cut.
    const Lookup cases[] = {
        {"found", File::Config, SECTION, END_KEY, nullptr, true, "END"},
        {"no file", File::Missing, SECTION, END_KEY, nullptr, true, std::nullopt},
        {"no such section", File::NoSection, SECTION, END_KEY, nullptr, true, std::nullopt},
        {"key only in another section", File::Config, SECTION, ELSEWHERE_KEY, nullptr, true, std::nullopt},
        {"no such key", File::Config, SECTION, MISSING_KEY, nullptr, true, std::nullopt},
        {"nothing after =", File::Config, SECTION, EMPTY_KEY, nullptr, true, std::nullopt},
        {"nothing after =, with a default", File::Config, SECTION, EMPTY_KEY, "D", false, std::nullopt},
        {"empty default, no such key", File::Config, SECTION, MISSING_KEY, "", false, std::nullopt},
        {"default, no such key", File::Config, SECTION, MISSING_KEY, DEFAULT, false, DEFAULT},
        {"default, no file", File::Missing, SECTION, END_KEY, DEFAULT, false, DEFAULT},
        {"two spaces before the key", File::Config, SECTION, "  " END_KEY, nullptr, true, "END"},
        {"control bytes before the key", File::Config, SECTION, "\x01\x02\x1F\t" END_KEY, nullptr, true, "END"},
        {"blanks before the section", File::Config, "\x01 \t" SECTION, END_KEY, nullptr, true, "END"},
        {"blanks before the path", File::ConfigAfterBlanks, SECTION, END_KEY, nullptr, true, "END"},
        {"key starting 0x7F", File::Config, SECTION, "\x7F" "key", nullptr, true, "with 7F"},
        {"key starting 0x80", File::Config, SECTION, "\x80" "key", nullptr, true, "with 80"},
        {"key starting 0xA1", File::Config, SECTION, "\xA1\xA2" "key", nullptr, true, "with A1A2"},
        {"key starting 0xFE", File::Config, SECTION, "\xFE\x50" "key", nullptr, true, "with FE50"},
        {"double-byte key and value", File::Config, SECTION, TRAIL_KEY, nullptr, true, DOUBLE_BYTE_VALUE},
        {"10,239 bytes whole", File::Config, SECTION, "long10239", nullptr, true, v10239},
        {"10,240 bytes cut", File::Config, SECTION, "long10240", nullptr, true, std::string(10239, 'y')},
        {"30,000 bytes cut", File::Config, SECTION, "long30000", nullptr, true, std::string(10239, 'z')},
    };
    for (const Lookup& c : cases) {
        SCOPED_TRACE(c.what);
        // The lookup gets writable copies, so a lookup that trims blanks in
        // place would show in them afterwards.
        std::string file = pathOf(c.file), section = c.section, key = c.key;
        const std::string fileBefore = file, sectionBefore = section, keyBefore = key;
        // Counted before the call, so the check below shows that copying the default leaves no
        // block behind.
        const std::size_t before = liveTextBlocks();
        Text value = c.omitDefault ? readIniValue(file.data(), section.data(), key.data())
                                   : readIniValue(file.data(), section.data(), key.data(), c.defaultValue);
        if (!c.expected) {
            EXPECT_EQ(value, nullptr) << "absent, not an empty text";
        } else {
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(std::string(value), *c.expected);
            // Exactly the value and its NUL, no more.
            EXPECT_EQ(HeapSize(GetProcessHeap(), 0, value), c.expected->size() + 1);
        }
        // Only the result is left; the copy of the default is gone.
        EXPECT_EQ(liveTextBlocks(), before + (value ? 1 : 0));
        EXPECT_EQ(file, fileBefore);
        EXPECT_EQ(section, sectionBefore);
        EXPECT_EQ(key, keyBefore);
        freeText(value);
    }
}

// With a non-empty default, any call to Windows would hand back at least the
// default (or a list of names), so an absent result shows that none was made.
TEST_F(IniLookup, EmptyNamesAfterSkippingNeverReachWindows) {
    struct NoCall { const char* what; File file; const char* section; const char* key; const char* skippedKey; };
    // Skipping runs first, so a name of blanks and control bytes counts as empty; each of these
    // must return null without allocating anything.
    const NoCall cases[] = {
        {"key of blanks only", File::Config, SECTION, " \t\r\n\x01\x1F ", ""},
        {"empty key", File::Config, SECTION, "", ""},
        {"absent key", File::Config, SECTION, nullptr, nullptr},
        {"empty section", File::Config, "", END_KEY, END_KEY},
        {"section of blanks only", File::Config, "  \t", END_KEY, END_KEY},
        {"absent section", File::Config, nullptr, END_KEY, END_KEY},
        {"empty path", File::Empty, SECTION, END_KEY, END_KEY},
        {"path of blanks only", File::BlanksOnly, SECTION, END_KEY, END_KEY},
        {"absent path", File::Absent, SECTION, END_KEY, END_KEY},
    };
    for (const NoCall& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = pathOf(c.file);
        const char* filePath = c.file == File::Absent ? nullptr : file.c_str();
        const std::size_t before = liveTextBlocks();
        Text value = readIniValue(filePath, c.section, c.key, DEFAULT);
        EXPECT_EQ(value, nullptr);
        EXPECT_EQ(liveTextBlocks(), before);
        freeText(value);
    }
    // The premise: the call itself, given the empty or absent names, would
    // have written something. Checked for the names Windows accepts at all.
    char buffer[10240];
    // Each call writes into the same buffer, cleared first so that any write shows as a non-zero
    // first byte.
    buffer[0] = '\0';
    GetPrivateProfileStringA(SECTION, "", DEFAULT, buffer, sizeof buffer, pathOf(File::Config).c_str());
    EXPECT_NE(buffer[0], '\0') << "an empty key";
    buffer[0] = '\0';
    GetPrivateProfileStringA(SECTION, nullptr, DEFAULT, buffer, sizeof buffer, pathOf(File::Config).c_str());
    EXPECT_NE(buffer[0], '\0') << "an absent key lists the keys";
    buffer[0] = '\0';
    GetPrivateProfileStringA(SECTION, END_KEY, DEFAULT, buffer, sizeof buffer, "");
    EXPECT_NE(buffer[0], '\0') << "an empty path";
}

TEST_F(IniLookup, EveryLookupReadsTheFileAnew) {
    const std::string file = dir.path(kConfigName);
    // Copies the result, if any, into an optional and frees the Text at once, so each lookup
    // leaves nothing allocated.
    auto lookup = [&] {
        Text value = readIniValue(file.c_str(), SECTION, END_KEY);
        std::optional<std::string> result;
        if (value) result = value;
        freeText(value);
        return result;
    };
    EXPECT_EQ(lookup(), "END");
    // Same size, written at once: a cache keyed on size or a coarse time
    // would miss it.
    dir.write(kConfigName, "[" SECTION "]\r\n" END_KEY "=NEW\r\n" + std::string(2000, ';') + "\r\n");
    EXPECT_EQ(lookup(), "NEW");
    dir.write(kConfigName, "[" SECTION "]\r\n" END_KEY "=OLD\r\n" + std::string(2000, ';') + "\r\n");
    EXPECT_EQ(lookup(), "OLD");
    // Deleting the file after three reads shows whether an earlier read still supplies the value.
    ASSERT_TRUE(DeleteFileA(file.c_str()));
    EXPECT_EQ(lookup(), std::nullopt) << "a file that has gone gives absent values";
}

}  // namespace
