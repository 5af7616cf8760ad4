#include "platform/kit/message_box/countdown_title.h"

#include <cstdio>

namespace kit {

std::string countdownTitle(std::string_view title, std::int64_t millisecondsLeft) {
    // Enough for any 64-bit count of milliseconds: 16 integer digits, a sign,
    // the point and six decimals.
    char seconds[64];
    int n = std::snprintf(seconds, sizeof seconds, "%.6f", static_cast<double>(millisecondsLeft) / 1000.0);
    std::string_view digits(seconds, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (digits.find('.') != std::string_view::npos) {
        while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
        if (!digits.empty() && digits.back() == '.') digits.remove_suffix(1);
    }
    std::string out;
    out.reserve(title.size() + digits.size() + 6);
    out.append(title);
    out.append("  (");
    out.append(digits);
    out.append("\xC3\xEB)");  // 秒)
    return out;
}

}  // namespace kit
