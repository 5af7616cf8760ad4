#pragma once
// The shell's table of stored layouts, read from the executable's data at
// start and held until the program ends, with what was built from each.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/shell/control_kind.h"
#include "platform/shell/layout_block.h"
#include "platform/shell/program.h"

// Resource id (RT_RCDATA) of the layout block in the executable.
constexpr int kLayoutResourceId = 100;

struct LiveRecord {
    layout::StoredRecord stored;
    const ControlKind* kind = nullptr;  // null when the kind is unknown
    std::unique_ptr<ControlObject> object;
    struct Binding { std::int32_t event; EventHandler handler; };
    std::vector<Binding> bindings;  // resolved; a null handler runs nothing

    HWND liveWindow() const;  // the object's native window while it exists, else null
};

struct LiveLayout {
    std::uint32_t windowId = 0;
    std::vector<LiveRecord> records;  // record 0 is the window
};

// The handlers that layouts read from now on bind by name: the program's,
// handed over by runProgram, or a test's own table.
void useEventHandlers(std::span<const NamedEventHandler> handlers);

// Reads the block from the executable's resource (or the test block) and
// resolves the bindings against the handed handlers. False when the block
// is missing or unreadable.
bool loadLayoutTable();
void releaseLayoutTable();

// Test seam: a block to read in place of the executable's resource.
void useLayoutBlockForTesting(std::span<const std::uint8_t> block);

LiveLayout* findLayout(std::uint32_t windowId);
// controlId 0 names record 0, the window.
LiveRecord* findRecord(LiveLayout& layout, std::uint32_t controlId);

// Whether any window built from the table still exists.
bool anyProgramWindowAlive();

// Drops what was built for a window once it has been destroyed.
void releaseBuiltWindow(std::uint32_t windowId);
