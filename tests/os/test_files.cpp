/*
 * Gives each test its own directory under the system temporary path, builds paths inside it,
 * writes files byte for byte and deletes the whole tree when the object is destroyed. The
 * directory name joins the process id with a counter shared by every instance, so instances in one
 * process and tests in parallel processes get separate directories. Copying is deleted, so only
 * one object ever removes a given root.
 */
#include "tests/os/test_files.h"

#include <windows.h>

#include <atomic>
#include <stdexcept>

namespace {

// Deletes depth first: the contents go before the directory itself, because RemoveDirectoryA only
// removes an empty directory. Failures are not reported.
void removeTree(const std::string& dir) {
    WIN32_FIND_DATAA entry;
    HANDLE search = FindFirstFileA((dir + "\\*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::string name = entry.cFileName;
            // Skipping the entries for the directory itself and its parent keeps the recursion
            // from climbing back up.
            if (name == "." || name == "..") continue;
            std::string full = dir + "\\" + name;
            // Clearing the attributes first lets read-only files and directories be deleted too.
            SetFileAttributesA(full.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(full);
            else
                DeleteFileA(full.c_str());
        } while (FindNextFileA(search, &entry));
        FindClose(search);
    }
    RemoveDirectoryA(dir.c_str());
}

}  // namespace

ScratchDirectory::ScratchDirectory() {
    // Shared by all instances and atomic, so two constructions never get the same number: the
    // second object in process 1234 gets "qv-os-1234-2".
    static std::atomic<int> serial{0};
    char temp[MAX_PATH];
    DWORD n = GetTempPathA(MAX_PATH, temp);
    // GetTempPathA returns 0 on failure, or a length of MAX_PATH or more when the buffer is too
    // small. Its result ends in a backslash, so the name is appended directly.
    if (!n || n >= MAX_PATH) throw std::runtime_error("no temporary directory");
    root_ = std::string(temp) + "qv-os-" + std::to_string(GetCurrentProcessId()) + "-" +
            std::to_string(++serial);
    // CreateDirectoryA fails on an existing directory, so a leftover with the same name throws
    // instead of being reused.
    if (!CreateDirectoryA(root_.c_str(), nullptr)) throw std::runtime_error("cannot make " + root_);
}

ScratchDirectory::~ScratchDirectory() { removeTree(root_); }

std::string ScratchDirectory::path(const std::string& name) const {
    // An empty name gives the root itself.
    return name.empty() ? root_ : root_ + "\\" + name;
}

void ScratchDirectory::write(const std::string& name, const std::string& bytes) const {
    HANDLE file = CreateFileA(path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot write " + name);
    DWORD written = 0;
    BOOL ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // The handle is closed before the check, so a failed or short write does not leak it.
    CloseHandle(file);
    if (!ok || written != bytes.size()) throw std::runtime_error("short write " + name);
}
