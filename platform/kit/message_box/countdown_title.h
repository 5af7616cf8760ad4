#pragma once
// The timed box's countdown caption, Windows-free so it is tested natively.
#include <cstdint>
#include <string>
#include <string_view>

namespace kit {

// title + "  (" + seconds + "秒)" in code page 936. The seconds are
// millisecondsLeft / 1000 written with six decimals, then stripped of trailing
// zeros and of a trailing decimal point: 2000 -> "2", 1500 -> "1.5".
std::string countdownTitle(std::string_view title, std::int64_t millisecondsLeft);

}  // namespace kit
