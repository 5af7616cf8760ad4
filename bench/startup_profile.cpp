// A cold start taken apart: each probe runs in a process of its own, so that
// every first use it times is the first of its process, and prints its parts
// as "PART <name>\t<ms>". Run without a probe, the program starts itself for
// every probe, `runs` times in turn, and prints each part's median as a
// PROFILE line for docs/performance.md.
//   startup_profile <runs>        the table
//   startup_profile <probe>       one probe: road, kinds, firsts, jpeg, fonts
//   startup_profile frame <file>  the road, then the first frame's pixels
//                                 written to the file (to compare builds)
#include <windows.h>
#include <gdiplus.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "panel/main_window_layout.h"
#include "panel/program.h"
#include "platform/kit/format/control_values.h"
#include "platform/kit/format/font_value.h"
#include "platform/kit/format/skin.h"
#include "platform/kit/kit.h"
#include "platform/kit/kit_host.h"
#include "platform/kit/render/drawing.h"
#include "platform/kit/render/gdi_handles.h"
#include "platform/kit/render/pictures.h"
#include "platform/kit/render/text_render.h"
#include "platform/kit/resources/embedded.h"
#include "platform/shell/layout_table.h"
#include "platform/shell/runtime.h"
#include "platform/shell/window_builder.h"

namespace {

constexpr const char* kProbes[] = {"road", "kinds", "firsts", "jpeg", "fonts"};

double mark = 0;
// Prints the time since the last part and starts the next one.
void part(const char* name) {
    const double now = bench::nowMs();
    std::printf("PART %s\t%.3f\n", name, now - mark);
    std::fflush(stdout);
    mark = bench::nowMs();
}

LiveLayout& storedLayout() {
    useEventHandlers(panelEventHandlers());
    initRuntime();
    return *findLayout(kMainWindowId);
}

// The real road: the shell's start, the build up to the created event, then
// the show with the first frame, as Qorvalin goes it.
void onCreated(const EventSource&) { part("build: the window and its 53 controls created, parented, stacked"); }
void noClick(const EventSource&) {}

void road() {
    static const NamedEventHandler handlers[] = {{kCreatedHandlerName, onCreated}, {kClickHandlerName, noClick}};
    useEventHandlers(handlers);
    initRuntime();
    part("initRuntime: run directory, GDI+ start, layout decode");
    loadStartupWindow(kMainWindowId);
    part("show: the first frame composed and pushed");
}

// Each kind's creation, in the builder's order, on a window of the window
// kind: the frame, the first button, the other 49, the two labels.
void kinds() {
    LiveLayout& layout = storedLayout();
    part("initRuntime");
    auto createFrom = [&](LiveRecord& r, HWND parent, std::uint32_t id) {
        const layout::StoredRecord& s = r.stored;
        r.object = r.kind->create({s.kindData, parent, s.left, s.top, s.width, s.height, layout.windowId, id});
        return r.object ? r.object->nativeWindow() : nullptr;
    };
    HWND window = createFrom(layout.records.front(), nullptr, 0);
    part("the window (the shell's kind)");
    int buttons = 0;
    for (std::size_t i = layout.records.size(); i-- > 1;) {
        LiveRecord& r = layout.records[i];
        createFrom(r, window, r.stored.id);
        if (r.kind->name == "WindowEx") part("WindowEx (border, control buttons, background, title style)");
        else if (r.kind->name == "LabelEx") part("a LabelEx");
        else if (++buttons == 1) part("the first ButtonEx (its skin's pictures, its text style)");
        else if (buttons == 50) part("the other 49 ButtonEx");
    }
}

// First uses one after another, in the order a start meets them.
void firsts() {
    LiveLayout& layout = storedLayout();
    part("initRuntime");
    const kit::WindowExValues frame = kit::readWindowExValues(layout.records[53].stored.kindData);
    const kit::ButtonExValues button = kit::readButtonExValues(layout.records[52].stored.kindData);
    const kit::Skin border = kit::readSkin(frame.borderSkin);
    const kit::Skin buttonSkin = kit::readSkin(button.skin);
    part("reading the stored values and skins");
    kit::pictureFromBytes(border.materials[0].image);
    part("first PNG decode (the border, 42x42; loads the system codec)");
    kit::pictureFromBytes(buttonSkin.materials[0].image);
    part("second PNG decode (a button image, 109x34)");
    kit::pictureFromBytes(kit::defaultBackgroundJpeg());
    part("first JPEG decode (the default background)");
    const kit::TextStyle& song = kit::textStyleFor(kit::readFontValue(button.font), 0);
    part("font lookup: the buttons' face (12 px)");
    for (int i = 1; i < 50; ++i) kit::textStyleFor(kit::readFontValue(button.font), 0);
    part("the other 49 buttons' styles (equal font values)");
    kit::textStyleFor(kit::readFontValue(frame.titleFont), 0);
    part("font lookup: the title's \"Modern\" 14, with the fallback");
    kit::textStyleFor(kit::FontValue{}, 0x0080E000);
    part("font lookup: the default face (the credit)");
    std::uint32_t* pixels = nullptr;
    kit::BitmapHandle dib = kit::createSurfaceDib(380, 747, &pixels);
    Gdiplus::Bitmap canvas(380, 747, 380 * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(pixels));
    { Gdiplus::Graphics g(&canvas); g.Clear(Gdiplus::Color(0)); g.Flush(Gdiplus::FlushIntentionSync); }
    part("first Graphics on a 380x747 surface");
    std::vector<kit::PreparedText> captions(50);
    captions[0].prepare(button.caption, song, 94, 16, {});
    part("first glow caption prepared");
    for (int i = 1; i < 50; ++i) captions[i].prepare(button.caption + std::to_string(i), song, 94, 16, {});
    part("the other 49 glow captions");
    HWND w = CreateWindowExA(WS_EX_LAYERED, "STATIC", "", WS_POPUP, 100, 100, 380, 747, nullptr, nullptr, nullptr, nullptr);
    ShowWindow(w, SW_SHOWNOACTIVATE);
    part("a layered 380x747 window created and shown");
    kit::MemoryDc dc;
    kit::DcSelection selection(dc.get(), dib.get());
    SIZE size{380, 747};
    POINT origin{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UpdateLayeredWindow(w, nullptr, nullptr, &size, dc.get(), &origin, 0, &blend, ULW_ALPHA);
    part("first push (UpdateLayeredWindow of 380x747)");
    UpdateLayeredWindow(w, nullptr, nullptr, &size, dc.get(), &origin, 0, &blend, ULW_ALPHA);
    part("second push");
}

// The JPEG as the first picture of its process: codec load and decode.
void jpeg() {
    storedLayout();
    part("initRuntime");
    kit::pictureFromBytes(kit::defaultBackgroundJpeg());
    part("JPEG decode as the first picture (loads the system codec)");
}

// The fonts as the first text of their process.
void fonts() {
    LiveLayout& layout = storedLayout();
    const kit::WindowExValues frame = kit::readWindowExValues(layout.records[53].stored.kindData);
    const kit::ButtonExValues button = kit::readButtonExValues(layout.records[52].stored.kindData);
    part("initRuntime");
    kit::textStyleFor(kit::readFontValue(frame.titleFont), 0);
    part("\"Modern\" 14 as the first font lookup, with the fallback");
    kit::textStyleFor(kit::readFontValue(button.font), 0);
    part("the buttons' face after it");
}

// The first frame as the window shows it, premultiplied ARGB row by row.
int writeFirstFrame(const char* file) {
    road();
    HWND window = findLayout(kMainWindowId)->records.front().liveWindow();
    kit::KitHost* host = window ? kit::KitHost::forWindow(window) : nullptr;
    const Gdiplus::Bitmap* surface = host ? host->surfaceForTesting() : nullptr;
    if (!surface) return 1;
    const kit::PremultipliedImage pixels = kit::imageFromBitmap(const_cast<Gdiplus::Bitmap&>(*surface));
    FILE* out = std::fopen(file, "wb");
    if (!out) return 1;
    std::fwrite(pixels.pixels.data(), 4, pixels.pixels.size(), out);
    std::fclose(out);
    return 0;
}

// Runs one probe in a process of its own; its PART lines.
std::vector<std::pair<std::string, double>> runProbe(const char* self, const char* probe) {
    std::vector<std::pair<std::string, double>> parts;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return parts;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si{};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = writeEnd;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    std::string cmd = std::string("\"") + self + "\" " + probe;
    PROCESS_INFORMATION pi{};
    const bool started = CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
    CloseHandle(writeEnd);
    std::string out;
    char buf[4096];
    DWORD got = 0;
    while (started && ReadFile(readEnd, buf, sizeof buf, &got, nullptr) && got) out.append(buf, got);
    CloseHandle(readEnd);
    if (!started) return parts;
    WaitForSingleObject(pi.hProcess, 30000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    std::size_t at = 0;
    while ((at = out.find("PART ", at)) != std::string::npos) {
        const std::size_t tab = out.find('\t', at), end = out.find('\n', at);
        if (tab == std::string::npos || end == std::string::npos) break;
        parts.emplace_back(out.substr(at + 5, tab - at - 5), std::atof(out.c_str() + tab + 1));
        at = end;
    }
    return parts;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "frame") == 0) return writeFirstFrame(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup_profile <runs> | <probe>\n");
        return 2;
    }
    mark = bench::nowMs();
    const std::string what = argv[1];
    if (what == "road") road();
    else if (what == "kinds") kinds();
    else if (what == "firsts") firsts();
    else if (what == "jpeg") jpeg();
    else if (what == "fonts") fonts();
    if (std::isalpha(static_cast<unsigned char>(what[0]))) {
        std::fflush(stdout);
        TerminateProcess(GetCurrentProcess(), 0);  // no clean-up: only the start is measured
    }

    char self[MAX_PATH];
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    const int runs = std::max(1, std::atoi(argv[1]));
    std::map<std::string, std::map<std::string, bench::Series>> table;  // probe -> part -> times
    std::vector<std::pair<std::string, std::vector<std::string>>> order;  // probes and parts as they came
    int failed = 0;
    for (int i = 0; i < runs; ++i) {
        for (const char* probe : kProbes) {
            const auto parts = runProbe(self, probe);
            if (parts.empty()) ++failed;
            auto found = std::find_if(order.begin(), order.end(), [&](const auto& o) { return o.first == probe; });
            if (found == order.end()) found = order.insert(order.end(), {probe, {}});
            for (const auto& [name, ms] : parts) {
                if (std::find(found->second.begin(), found->second.end(), name) == found->second.end())
                    found->second.push_back(name);
                table[probe][name].add(ms);
            }
        }
    }
    for (const auto& [probe, names] : order)
        for (const std::string& name : names) {
            const bench::Series& s = table[probe][name];
            std::printf("PROFILE | %s | %s | %s | %zu |\n", probe.c_str(), name.c_str(), bench::describe(s).c_str(),
                        s.ms.size());
        }
    if (failed) bench::note(std::to_string(failed) + " profile probe(s) printed nothing");
    return failed ? 1 : 0;
}
