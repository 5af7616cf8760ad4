// One click: the clicked button's caption is the key whose value goes to the
// clipboard; the status label then says what happened. Every text is released
// as soon as its last use is past, so at most two are held at once.
#include "panel/globals.h"
#include "panel/handlers.h"
#include "panel/main_window_layout.h"
#include "platform/os/clipboard.h"
#include "platform/os/ini_lookup.h"
#include "platform/shell/control_properties.h"

namespace {
constexpr int kWholeProperty = -1;

constexpr const char* kSection = "\xC5\xE4\xD6\xC3";                         // 配置
constexpr const char* kCopied = "\xD2\xD1\xB8\xB4\xD6\xC6\x20\x20";            // "已复制  "
constexpr const char* kNotCopied = "\xCE\xB4\xC4\xDC\xB8\xB4\xD6\xC6\x20\x20";  // "未能复制  "
constexpr const char* kSignature = "\x20\x20\xCC\xD8\xD5\xF7\xC2\xEB\xA3\xA1";  // "  特征码！"

Text readCaption(const EventSource& button) {
    return readControlProperty(button.windowId, button.controlId, kCaptionProperty, kWholeProperty).text;
}
}  // namespace

void onSignatureButtonClick(const EventSource& button) {
    // Copy.
    Text caption = readCaption(button);
    Text value = readIniValue(configFilePath ? configFilePath : "", kSection, caption ? caption : "");
    freeText(caption);
    const bool copied = setClipboardText(value ? value : "");
    freeText(value);

    // Confirm, with the caption read anew. A copy that failed is not confirmed.
    caption = readCaption(button);
    Text confirmation = concatTexts({copied ? kCopied : kNotCopied, caption, kSignature});
    freeText(caption);
    writeControlProperty(button.windowId, kStatusLabelId, kCaptionProperty, kWholeProperty,
                         PropertyValue::ofText(confirmation));
    freeText(confirmation);
}
