#include "platform/shell/exit_routines.h"

#include <algorithm>
#include <vector>

namespace {
std::vector<ExitRoutine>& exitRoutines() {
    static std::vector<ExitRoutine> list;
    return list;
}
}  // namespace

void registerExitCallback(ExitRoutine routine) {
    auto& list = exitRoutines();
    if (routine && std::find(list.begin(), list.end(), routine) == list.end()) list.push_back(routine);
}

void runExitRoutines() {
    // Taken out first, so that an end reached again during winding down finds
    // the list empty and no routine runs twice.
    std::vector<ExitRoutine> toRun;
    toRun.swap(exitRoutines());
    for (ExitRoutine routine : toRun) routine();
}

void discardExitRoutines() { exitRoutines().clear(); }
