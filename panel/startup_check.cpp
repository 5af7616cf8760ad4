// The start-up check: the window is shown only when 特征码.ini is there.
#include "panel/globals.h"
#include "panel/handlers.h"
#include "platform/kit/message_box/timed_message_box.h"
#include "platform/os/file_exists.h"
#include "platform/shell/runtime.h"

namespace {
constexpr const char* kConfigFileName = "\\\xCC\xD8\xD5\xF7\xC2\xEB.ini";            // \特征码.ini
constexpr const char* kWarningTitle = "\xBE\xAF\xB8\xE6 :";                           // 警告 :
constexpr const char* kWarningMessage =                                               // 缺少配置文件！！！
    "\xC8\xB1\xC9\xD9\xC5\xE4\xD6\xC3\xCE\xC4\xBC\xFE\xA3\xA1\xA3\xA1\xA3\xA1";
constexpr int kWarningTimeoutMs = 2000;
}  // namespace

void onMainWindowCreated(const EventSource&) {
    Text runDirectory = getRunDirectory();
    Text fullPath = concatTexts({runDirectory, kConfigFileName});
    freeText(runDirectory);

    // The new path is complete before the old one goes.
    freeText(configFilePath);
    configFilePath = fullPath;

    if (fileExists(configFilePath ? configFilePath : "")) return;

    kit::TimedMessageBoxArgs box;
    box.title = kWarningTitle;
    box.message = kWarningMessage;
    box.timeoutMs = kWarningTimeoutMs;
    kit::showTimedMessageBox(box);
    endProgram(0);
}
