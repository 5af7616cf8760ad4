// qv_run.exe <exe> [args]: starts a program the way a Windows parent would and
// reports what that parent sees.
//   pid <n>        as soon as the program runs (flushed)
//   exit <hex>     GetExitCodeProcess once it has ended, e.g. 0xFFFFFFFF
//   error <code>   when CreateProcessA failed (GetLastError); exit code 2
// The program's working directory is its own folder. It runs in a job that is
// killed when this helper dies, so a harness that kills us leaves nothing.
#include <windows.h>

#include <cstdio>
#include <string>

#include "tool_output.h"

namespace {

// The caller's command line after our own name, untouched, so whatever quoting
// the caller used reaches the program as it was written.
const char* commandTail() {
  const char* p = GetCommandLineA();
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') ++p;
    if (*p) ++p;
  } else {
    while (*p && *p != ' ' && *p != '\t') ++p;
  }
  while (*p == ' ' || *p == '\t') ++p;
  return p;
}

HANDLE killOnCloseJob() {
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (!job) return nullptr;
  JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
  limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
  SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
  return job;
}

}  // namespace

int main(int argc, char** argv) {
  qvtool::binaryStdout();
  if (argc < 2) {
    std::fprintf(stderr, "usage: qv_run <exe> [args]\n");
    return 2;
  }
  std::string folder = argv[1];
  size_t slash = folder.find_last_of("\\/");
  folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash + 1);

  std::string commandLine = commandTail();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  HANDLE job = killOnCloseJob();
  if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                      folder.c_str(), &startup, &process)) {
    std::printf("error %lu\n", GetLastError());
    std::fflush(stdout);
    return 2;
  }
  if (job) AssignProcessToJobObject(job, process.hProcess);
  ResumeThread(process.hThread);
  CloseHandle(process.hThread);
  std::printf("pid %lu\n", process.dwProcessId);
  std::fflush(stdout);

  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  std::printf("exit 0x%08lX\n", code);
  std::fflush(stdout);
  CloseHandle(process.hProcess);
  return 0;
}
