// Handler names as the layout table resolves them: every name that the
// program's stored layout binds names one of the program's handlers, and a
// binding stored without a name, or with one nobody handed, runs nothing.
#include <gtest/gtest.h>

#include <string>

#include "panel/handlers.h"
#include "panel/main_window_layout.h"
#include "panel/program.h"
#include "platform/shell/control_events.h"
#include "platform/shell/layout_table.h"

namespace {

// First: it reads the executable's own block, before the next test hands in one of its own.
TEST(HandlerBinding, EveryNameInTheProgramsLayoutResolvesToItsHandler) {
    useEventHandlers(panelEventHandlers());
    ASSERT_TRUE(loadLayoutTable());
    LiveLayout* layout = findLayout(kMainWindowId);
    ASSERT_NE(layout, nullptr);
    int created = 0, clicks = 0;
    for (const LiveRecord& record : layout->records) {
        ASSERT_EQ(record.bindings.size(), record.stored.bindings.size());
        for (std::size_t i = 0; i < record.bindings.size(); ++i) {
            const std::string& name = record.stored.bindings[i].handler;
            const EventHandler handler = record.bindings[i].handler;
            EXPECT_FALSE(name.empty()) << record.stored.name;
            EXPECT_NE(handler, nullptr) << "no handler named " << name;
            created += handler == onMainWindowCreated;
            clicks += handler == onSignatureButtonClick;
        }
    }
    EXPECT_EQ(created, 1);
    EXPECT_EQ(clicks, 50);
    releaseLayoutTable();
}

void handled(const EventSource&) {}
const NamedEventHandler kHandled[] = {{"handled", handled}};

TEST(HandlerBinding, ABindingWithoutANameOrWithAnUnknownOneRunsNothing) {
    layout::StoredLayout stored;
    stored.windowId = 5;
    layout::StoredRecord& window = stored.records.emplace_back();
    window.kind = "core.Window";
    window.bindings = {{0, ""}, {1, "nobody's"}, {2, "handled"}};
    static layout::Bytes block;
    block = layout::encodeLayoutBlock({stored});
    useLayoutBlockForTesting(block);
    useEventHandlers(kHandled);
    ASSERT_TRUE(loadLayoutTable());

    const auto& bindings = findLayout(5)->records.front().bindings;
    ASSERT_EQ(bindings.size(), 3u);
    EXPECT_EQ(bindings[0].handler, nullptr);
    EXPECT_EQ(bindings[1].handler, nullptr);
    EXPECT_EQ(bindings[2].handler, handled);
    EXPECT_FALSE(raiseControlEvent(5, 0, 0));
    EXPECT_FALSE(raiseControlEvent(5, 0, 1));
    EXPECT_TRUE(raiseControlEvent(5, 0, 2));
    releaseLayoutTable();
}

}  // namespace
