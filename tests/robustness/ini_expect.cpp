// qv_ini_expect <file> <key-hex>...: what GetPrivateProfileStringA gives for
// each key of section 配置 of the file, read the way the panel reads it (an
// empty default, a buffer of 10,240 bytes), one "value <hex>" line per key.
#include <windows.h>

#include <cstring>
#include <string>

#include "../tools/tool_output.h"

namespace {
std::string fromHex(const char* hex) {
    std::string out;
    for (const char* p = hex; p[0] && p[1]; p += 2) out.push_back(static_cast<char>(std::stoi(std::string(p, 2), nullptr, 16)));
    return out;
}
}  // namespace

int main(int argc, char** argv) {
    qvtool::binaryStdout();
    if (argc < 3) return 2;
    static char value[10240];
    for (int i = 2; i < argc; ++i) {
        value[0] = '\0';
        std::string key = fromHex(argv[i]);
        GetPrivateProfileStringA("\xC5\xE4\xD6\xC3", key.c_str(), "", value, sizeof value, argv[1]);  // 配置
        std::printf("value %s\n", qvtool::hexBytes(value, std::strlen(value)).c_str());
    }
    return 0;
}
