#pragma once
// Border skins with as many layout numbers as the stored one and with other
// counts, each with the corner value the frame must take from them: always
// the last number, whichever index that is.
#include <cstdint>
#include <vector>

namespace kit::test {

struct BorderCornerCase {
    const char* name;
    std::vector<std::int32_t> numbers;
    int corner;
};

inline std::vector<BorderCornerCase> borderCornerCases() {
    std::vector<std::int32_t> twelve(12, 0), twentyFive(25, 0);
    twelve.back() = 20;
    twentyFive[18] = 3;
    twentyFive.back() = 20;
    return {
        {"the stored nineteen", {10, 7, 7, 10, 7, 7, 6, 6, 0, 0, 0, 0, 0, 30, 0, 0, 0, 0, 6}, 6},
        {"twelve numbers", twelve, 20},
        {"twenty-five numbers, the nineteenth 3", twentyFive, 20},
    };
}

}  // namespace kit::test
