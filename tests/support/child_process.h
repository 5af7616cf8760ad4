#pragma once
// A program of the tests started as a separate Windows process, its standard
// output captured, so that a test sees what another program would see.
#include <windows.h>

#include <string>

// The folder of the running test executable, without a trailing backslash.
std::string testExeDirectory();

class ChildProcess {
public:
    // commandLine: the program's path (quoted here) and its arguments.
    ChildProcess(const std::string& program, const std::string& arguments);
    ~ChildProcess();  // waits up to 10 s for the end
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return process_ != nullptr; }
    DWORD id() const { return id_; }
    // True while it runs, after waiting up to waitMs for its end.
    bool running(DWORD waitMs = 0) const;
    void terminate(UINT code) const;

    // Reads until the output holds the line, or until the output ends.
    bool waitForLine(const std::string& line);
    // Reads the rest of the output and gives the exit code (0xDEAD if it does not end in 10 s).
    DWORD finish();
    const std::string& output() const { return output_; }

private:
    bool readSome();
    HANDLE read_ = nullptr;
    HANDLE process_ = nullptr;
    DWORD id_ = 0;
    std::string output_;
};
