#pragma once
// A scratch directory of its own per test, removed with everything in it.
#include <string>

class ScratchDirectory {
public:
    ScratchDirectory();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    // Full ANSI path (code page 936) of a name inside the directory.
    std::string path(const std::string& name = "") const;
    // Writes the bytes as they stand, replacing any former file.
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string root_;
};
