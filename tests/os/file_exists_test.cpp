#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/os/file_exists.h"
#include "tests/os/test_files.h"

namespace {

const std::string kConfigName = "\xCC\xD8\xD5\xF7\xC2\xEB.ini";  // 特征码.ini
const std::string kRunDirName = "\xD4\xCB\xD0\xD0\xC4\xBF\xC2\xBC";  // 运行目录

// A handle that lets nobody else read, write or delete the file meanwhile.
class ExclusiveOpen {
public:
    // Share mode 0 denies other opens while the handle lives, so an answer that depended on
    // opening the file would come out false here.
    explicit ExclusiveOpen(const std::string& path)
        : handle_(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~ExclusiveOpen() { if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_); }
    bool ok() const { return handle_ != INVALID_HANDLE_VALUE; }
private:
    HANDLE handle_;
};

TEST(FileExists, EntriesOfEveryKindAndMissingOnes) {
    ScratchDirectory dir;
    // The config name as an empty file, a directory and a hidden file, each
    // in a directory of its own.
    ASSERT_TRUE(CreateDirectoryA(dir.path("empty").c_str(), nullptr));
    dir.write("empty\\" + kConfigName, "");
    ASSERT_TRUE(CreateDirectoryA(dir.path("dir").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(dir.path("dir\\" + kConfigName).c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryA(dir.path("hidden").c_str(), nullptr));
    dir.write("hidden\\" + kConfigName, "[x]\r\n");
    ASSERT_TRUE(SetFileAttributesA(dir.path("hidden\\" + kConfigName).c_str(),
                                   FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(CreateDirectoryA(dir.path(kRunDirName).c_str(), nullptr));
    dir.write(kRunDirName + "\\" + kConfigName, "[x]\r\n");
    dir.write("locked.ini", "[x]\r\n");
    // Without the attribute actually set, the hidden case would test only a plain file.
    ASSERT_TRUE(GetFileAttributesA(dir.path("hidden\\" + kConfigName).c_str()) & FILE_ATTRIBUTE_HIDDEN)
        << "the file system keeps the hidden attribute";
    ExclusiveOpen locked(dir.path("locked.ini"));
    ASSERT_TRUE(locked.ok());

    // Two 250-character parts alone pass MAX_PATH, 260 characters, before the scratch directory's
    // own path is even counted.
    const std::string longName(250, 'n');
    struct Case { const char* what; std::string path; bool exists; };
    const Case cases[] = {
        {"empty file", dir.path("empty\\" + kConfigName), true},
        {"directory", dir.path("dir\\" + kConfigName), true},
        {"hidden system file", dir.path("hidden\\" + kConfigName), true},
        {"run directory of double-byte characters", dir.path(kRunDirName + "\\" + kConfigName), true},
        {"file held open by another handle", dir.path("locked.ini"), true},
        {"the scratch directory itself", dir.path(), true},
        {"missing name", dir.path(kConfigName), false},
        {"missing directory on the way", dir.path("nowhere\\" + kConfigName), false},
        {"a file used as a directory", dir.path("locked.ini\\" + kConfigName), false},
        {"trailing backslash", dir.path("dir\\" + kConfigName + "\\"), false},
        {"beyond the length limit", dir.path(longName + "\\" + longName + "\\" + kConfigName), false},
        {"empty path", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileExists(c.path.c_str()), c.exists) << c.what;
    }
    EXPECT_FALSE(fileExists(nullptr)) << "absent path";
}

// An entry that is really there, but whose path is longer than an ANSI path
// may be: the search fails, and that failure must read as absent.
TEST(FileExists, RealFileBeyondTheLengthLimitIsAbsent) {
    ScratchDirectory dir;
    // The prefix lifts the length limit for the wide calls that build the tree; ansi follows the
    // same parts without it.
    std::string wide = "\\\\?\\" + dir.path();
    std::string ansi = dir.path();
    std::vector<std::wstring> made;  // removed here: too deep for the scratch clean-up
    // Removes the deepest entry first, the file and then each directory, since a directory must be
    // empty to be removed; DeleteFileW fails on a directory, and RemoveDirectoryW takes over.
    struct Remove {
        std::vector<std::wstring>& paths;
        ~Remove() {
            for (auto it = paths.rbegin(); it != paths.rend(); ++it)
                if (!DeleteFileW(it->c_str())) RemoveDirectoryW(it->c_str());
        }
    } remove{made};
    for (int i = 0; i < 3; ++i) {
        const std::string part(100, static_cast<char>('a' + i));
        wide += "\\" + part;
        ansi += "\\" + part;
        std::wstring w(wide.begin(), wide.end());
        ASSERT_TRUE(CreateDirectoryW(w.c_str(), nullptr));
        made.push_back(w);
    }
    std::wstring file(wide.begin(), wide.end());
    file += L"\\x.ini";
    HANDLE h = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    made.push_back(file);
    ansi += "\\x.ini";
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW(file.c_str(), &entry);
    ASSERT_NE(search, INVALID_HANDLE_VALUE) << "the entry is there for a search without the limit";
    FindClose(search);
    // Three 100-character parts with their backslashes, plus "\x.ini", add 303 + 6 = 309
    // characters, so this holds however short the scratch path is.
    ASSERT_GT(ansi.size(), static_cast<std::size_t>(MAX_PATH));
    EXPECT_FALSE(fileExists(ansi.c_str()));
}

}  // namespace
