/*
 * Starts a child program with its stdout and stderr sent into one pipe, polls until it exits and
 * gathers its output with CR removed. The caller reads the output, then calls finish to get the
 * exit code.
 */
#include "tests/support/child_process.h"

std::string testExeDirectory() {
    char self[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, self, MAX_PATH);
    std::string dir(self, n);
    // Cuts at the last backslash and drops it, so a path like "C:\t\x.exe" gives "C:\t".
    dir.erase(dir.find_last_of('\\'));
    return dir;
}

ChildProcess::ChildProcess(const std::string& program, const std::string& arguments) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE write = nullptr;
    if (!CreatePipe(&read_, &write, &inherit, 1 << 16)) return;
    // Only the write end may pass to the child. If the child also inherited the read end, the pipe
    // would never report end of file.
    SetHandleInformation(read_, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA start{};
    start.cb = sizeof start;
    start.dwFlags = STARTF_USESTDHANDLES;
    start.hStdOutput = write;
    start.hStdError = write;
    start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string command = "\"";
    command.append(program).append("\" ").append(arguments);
    PROCESS_INFORMATION info{};
    if (CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &start, &info)) {
        process_ = info.hProcess;
        id_ = info.dwProcessId;
        CloseHandle(info.hThread);
    }
    // Closing the parent's copy of the write end lets ReadFile fail, ending readSome, once the
    // child's handles close.
    CloseHandle(write);
}

ChildProcess::~ChildProcess() {
    if (process_) {
        WaitForSingleObject(process_, 10000);
        CloseHandle(process_);
    }
    if (read_) CloseHandle(read_);
}

bool ChildProcess::running(DWORD waitMs) const {
    return process_ && WaitForSingleObject(process_, waitMs) == WAIT_TIMEOUT;
}

void ChildProcess::terminate(UINT code) const {
    if (process_) TerminateProcess(process_, code);
}

bool ChildProcess::waitForLine(const std::string& line) {
    while (output_.find(line + "\n") == std::string::npos)
        if (!readSome()) return false;
    return true;
}

// Drains the pipe to end of file, then waits up to 10 s. The result is 0xDEAD when the child never
// started or had not ended by then.
DWORD ChildProcess::finish() {
    while (readSome()) {}
    DWORD code = 0xDEAD;
    if (process_ && WaitForSingleObject(process_, 10000) == WAIT_OBJECT_0) GetExitCodeProcess(process_, &code);
    return code;
}

bool ChildProcess::readSome() {
    char chunk[4096];
    DWORD got = 0;
    if (!read_ || !ReadFile(read_, chunk, sizeof chunk, &got, nullptr) || got == 0) return false;
    // Console output of the C runtime may come with CR LF.
    for (DWORD i = 0; i < got; ++i)
        if (chunk[i] != '\r') output_.push_back(chunk[i]);
    return true;
}
