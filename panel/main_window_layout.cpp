/*
 * Builds the stored layout of the main window from one constant table of controls.
 * mainWindowLayout loads the skins, fonts and colours first, then emits the window record followed
 * by one record per table entry. Each record's id is its table position plus one, which storedIdOf
 * also computes. That shared rule is what lets kStatusLabelId name the status label's record
 * without its own stored number. Each control's kind data comes from the appearance values: a
 * button gets its caption, a label its name and text, and the frame the window's title. Event 0 of
 * the window and of every click-bound control is bound to a handler name that the shell resolves
 * when the window is built.
 */
#include "panel/main_window_layout.h"

#include <iterator>
#include <string_view>

#include "panel/main_window_appearance.h"

namespace {

// "Qorvalin 团队出品"
constexpr const char* kCreditLine = "Qorvalin \xCD\xC5\xB6\xD3\xB3\xF6\xC6\xB7";

// Each entry's position sets both its record id and its place in the stacking order, so inserting
// or moving an entry renumbers every record after it. Buttons are 104 by 26 and sit in three
// columns near left 14, 140 and 266. Their rows are about 40 pixels apart, from top 72 down to
// 713. The right column ends at 266 + 104 = 370 and the bottom row at 713 + 26 = 739, both inside
// the 380 by 747 window. Only buttons have clickBound set, so clicking either label or the frame
// runs no handler.
constexpr ControlPlacement kControls[] = {
    {"\xB1\xEA\xC7\xA9" "EX2", ControlKindName::LabelEx, 266, 713, 104, 26, kCreditLine, false},  // 标签EX2
    {"\xB0\xB4\xC5\xA5" "EX49", ControlKindName::ButtonEx, 141, 713, 104, 26, "\xD6\xC3\xCB\xE6\xBB\xFA\xCA\xFD\xD6\xD6\xD7\xD3"  /* 置随机数种子 */, true},  // 按钮EX49
    {"\xB0\xB4\xC5\xA5" "EX50", ControlKindName::ButtonEx, 15, 713, 104, 26, "\xC8\xA1\xD5\xFB"  /* 取整 */, true},  // 按钮EX50
    {"\xB0\xB4\xC5\xA5" "EX37", ControlKindName::ButtonEx, 266, 673, 104, 26, "\xC8\xA1\xBE\xF8\xB6\xD4\xD6\xB5"  /* 取绝对值 */, true},  // 按钮EX37
    {"\xB0\xB4\xC5\xA5" "EX38", ControlKindName::ButtonEx, 266, 633, 104, 26, "\xC8\xA1\xCB\xE6\xBB\xFA\xCA\xFD"  /* 取随机数 */, true},  // 按钮EX38
    {"\xB0\xB4\xC5\xA5" "EX39", ControlKindName::ButtonEx, 140, 673, 104, 26, "\xC8\xA1\xB7\xFB\xBA\xC5"  /* 取符号 */, true},  // 按钮EX39
    {"\xB0\xB4\xC5\xA5" "EX40", ControlKindName::ButtonEx, 140, 633, 104, 26, "\xC8\xA1\xC3\xFC\xC1\xEE\xD0\xD0"  /* 取命令行 */, true},  // 按钮EX40
    {"\xB0\xB4\xC5\xA5" "EX41", ControlKindName::ButtonEx, 14, 673, 104, 26, "\xD0\xC5\xCF\xA2\xBF\xF2"  /* 信息框 */, true},  // 按钮EX41
    {"\xB0\xB4\xC5\xA5" "EX42", ControlKindName::ButtonEx, 14, 633, 104, 26, "\xC8\xA1\xD4\xCB\xD0\xD0\xC4\xBF\xC2\xBC"  /* 取运行目录 */, true},  // 按钮EX42
    {"\xB0\xB4\xC5\xA5" "EX43", ControlKindName::ButtonEx, 266, 592, 104, 26, "\xC8\xA1\xD6\xB4\xD0\xD0\xCE\xC4\xBC\xFE\xC3\xFB"  /* 取执行文件名 */, true},  // 按钮EX43
    {"\xB0\xB4\xC5\xA5" "EX44", ControlKindName::ButtonEx, 266, 552, 104, 26, "\xC8\xA1\xCE\xC4\xB1\xBE\xD3\xD2\xB1\xDF"  /* 取文本右边 */, true},  // 按钮EX44
    {"\xB0\xB4\xC5\xA5" "EX45", ControlKindName::ButtonEx, 140, 592, 104, 26, "\xC8\xA1\xCE\xC4\xB1\xBE\xB3\xA4\xB6\xC8"  /* 取文本长度 */, true},  // 按钮EX45
    {"\xB0\xB4\xC5\xA5" "EX46", ControlKindName::ButtonEx, 140, 552, 104, 26, "\xC8\xA1\xCE\xC4\xB1\xBE\xD6\xD0\xBC\xE4"  /* 取文本中间 */, true},  // 按钮EX46
    {"\xB0\xB4\xC5\xA5" "EX47", ControlKindName::ButtonEx, 14, 592, 104, 26, "\xC8\xA1\xCE\xC4\xB1\xBE\xD7\xF3\xB1\xDF"  /* 取文本左边 */, true},  // 按钮EX47
    {"\xB0\xB4\xC5\xA5" "EX48", ControlKindName::ButtonEx, 14, 552, 104, 26, "\xD1\xB0\xD5\xD2\xCE\xC4\xB1\xBE"  /* 寻找文本 */, true},  // 按钮EX48
    {"\xB0\xB4\xC5\xA5" "EX25", ControlKindName::ButtonEx, 266, 514, 104, 26, "\xB5\xBD\xCE\xC4\xB1\xBE"  /* 到文本 */, true},  // 按钮EX25
    {"\xB0\xB4\xC5\xA5" "EX26", ControlKindName::ButtonEx, 266, 474, 104, 26, "\xC9\xBE\xC8\xAB\xB2\xBF\xBF\xD5"  /* 删全部空 */, true},  // 按钮EX26
    {"\xB0\xB4\xC5\xA5" "EX27", ControlKindName::ButtonEx, 140, 514, 104, 26, "\xC8\xA1\xCF\xD6\xD0\xD0\xCA\xB1\xBC\xE4"  /* 取现行时间 */, true},  // 按钮EX27
    {"\xB0\xB4\xC5\xA5" "EX28", ControlKindName::ButtonEx, 140, 474, 104, 26, "\xB5\xBD\xD5\xFB\xCA\xFD"  /* 到整数 */, true},  // 按钮EX28
    {"\xB0\xB4\xC5\xA5" "EX29", ControlKindName::ButtonEx, 14, 514, 104, 26, "\xC8\xA1\xB5\xB1\xC7\xB0\xC4\xBF\xC2\xBC"  /* 取当前目录 */, true},  // 按钮EX29
    {"\xB0\xB4\xC5\xA5" "EX30", ControlKindName::ButtonEx, 14, 474, 104, 26, "\xB4\xB4\xBD\xA8\xC4\xBF\xC2\xBC"  /* 创建目录 */, true},  // 按钮EX30
    {"\xB0\xB4\xC5\xA5" "EX31", ControlKindName::ButtonEx, 266, 433, 104, 26, "\xCE\xC4\xB1\xBE\xCC\xE6\xBB\xBB"  /* 文本替换 */, true},  // 按钮EX31
    {"\xB0\xB4\xC5\xA5" "EX32", ControlKindName::ButtonEx, 266, 393, 104, 26, "\xD7\xD3\xCE\xC4\xB1\xBE\xCC\xE6\xBB\xBB"  /* 子文本替换 */, true},  // 按钮EX32
    {"\xB0\xB4\xC5\xA5" "EX33", ControlKindName::ButtonEx, 140, 433, 104, 26, "\xC8\xA1\xD7\xD6\xBD\xDA\xBC\xAF\xB3\xA4\xB6\xC8"  /* 取字节集长度 */, true},  // 按钮EX33
    {"\xB0\xB4\xC5\xA5" "EX34", ControlKindName::ButtonEx, 140, 393, 104, 26, "\xB5\xBD\xD7\xD6\xBD\xDA\xBC\xAF"  /* 到字节集 */, true},  // 按钮EX34
    {"\xB0\xB4\xC5\xA5" "EX35", ControlKindName::ButtonEx, 14, 433, 104, 26, "\xC9\xBE\xB3\xFD\xC4\xBF\xC2\xBC"  /* 删除目录 */, true},  // 按钮EX35
    {"\xB0\xB4\xC5\xA5" "EX36", ControlKindName::ButtonEx, 14, 393, 104, 26, "\xC9\xBE\xB3\xFD\xCE\xC4\xBC\xFE"  /* 删除文件 */, true},  // 按钮EX36
    {"\xB0\xB4\xC5\xA5" "EX19", ControlKindName::ButtonEx, 266, 353, 104, 26, "\xD0\xB4\xB5\xBD\xCE\xC4\xBC\xFE"  /* 写到文件 */, true},  // 按钮EX19
    {"\xB0\xB4\xC5\xA5" "EX20", ControlKindName::ButtonEx, 266, 313, 104, 26, "\xCE\xC4\xBC\xFE\xCA\xC7\xB7\xF1\xB4\xE6\xD4\xDA"  /* 文件是否存在 */, true},  // 按钮EX20
    {"\xB0\xB4\xC5\xA5" "EX21", ControlKindName::ButtonEx, 140, 353, 104, 26, "\xC8\xA1\xCE\xC4\xBC\xFE\xB3\xDF\xB4\xE7"  /* 取文件尺寸 */, true},  // 按钮EX21
    {"\xB0\xB4\xC5\xA5" "EX22", ControlKindName::ButtonEx, 140, 313, 104, 26, "\xC8\xA1\xC1\xD9\xCA\xB1\xCE\xC4\xBC\xFE\xC3\xFB"  /* 取临时文件名 */, true},  // 按钮EX22
    {"\xB0\xB4\xC5\xA5" "EX23", ControlKindName::ButtonEx, 14, 353, 104, 26, "\xB6\xC1\xC8\xEB\xCE\xC4\xBC\xFE"  /* 读入文件 */, true},  // 按钮EX23
    {"\xB0\xB4\xC5\xA5" "EX24", ControlKindName::ButtonEx, 14, 313, 104, 26, "\xD4\xCB\xD0\xD0"  /* 运行 */, true},  // 按钮EX24
    {"\xB0\xB4\xC5\xA5" "EX13", ControlKindName::ButtonEx, 266, 272, 104, 26, "\xC8\xA1\xBC\xF4\xCC\xF9\xB0\xE5\xCE\xC4\xB1\xBE"  /* 取剪贴板文本 */, true},  // 按钮EX13
    {"\xB0\xB4\xC5\xA5" "EX14", ControlKindName::ButtonEx, 266, 232, 104, 26, "\xD6\xC3\xBC\xF4\xBC\xAD\xB0\xE5\xCE\xC4\xB1\xBE"  /* 置剪辑板文本 */, true},  // 按钮EX14
    {"\xB0\xB4\xC5\xA5" "EX15", ControlKindName::ButtonEx, 266, 192, 104, 26, "\xD1\xD3\xB3\xD9"  /* 延迟 */, true},  // 按钮EX15
    {"\xB0\xB4\xC5\xA5" "EX16", ControlKindName::ButtonEx, 266, 152, 104, 26, "\xC8\xA1\xCE\xC4\xB1\xBE\xD7\xA2\xB2\xE1\xCF\xEE"  /* 取文本注册项 */, true},  // 按钮EX16
    {"\xB0\xB4\xC5\xA5" "EX17", ControlKindName::ButtonEx, 265, 112, 104, 26, "\xC8\xA1\xCA\xFD\xD6\xB5\xD7\xA2\xB2\xE1\xCF\xEE"  /* 取数值注册项 */, true},  // 按钮EX17
    {"\xB0\xB4\xC5\xA5" "EX18", ControlKindName::ButtonEx, 263, 72, 104, 26, "\xC8\xA1\xD7\xD6\xBD\xDA\xBC\xAF\xD7\xA2\xB2\xE1\xCF\xEE"  /* 取字节集注册项 */, true},  // 按钮EX18
    {"\xB0\xB4\xC5\xA5" "EX7", ControlKindName::ButtonEx, 140, 272, 104, 26, "\xD0\xB4\xD7\xA2\xB2\xE1\xCF\xEE"  /* 写注册项 */, true},  // 按钮EX7
    {"\xB0\xB4\xC5\xA5" "EX8", ControlKindName::ButtonEx, 140, 232, 104, 26, "\xC9\xBE\xB3\xFD\xD7\xA2\xB2\xE1\xCF\xEE"  /* 删除注册项 */, true},  // 按钮EX8
    {"\xB0\xB4\xC5\xA5" "EX9", ControlKindName::ButtonEx, 140, 192, 104, 26, "\xD7\xA2\xB2\xE1\xCF\xEE\xCA\xC7\xB7\xF1\xB4\xE6\xD4\xDA"  /* 注册项是否存在 */, true},  // 按钮EX9
    {"\xB0\xB4\xC5\xA5" "EX10", ControlKindName::ButtonEx, 140, 152, 104, 26, "\xB6\xC1\xC5\xE4\xD6\xC3\xCF\xEE"  /* 读配置项 */, true},  // 按钮EX10
    {"\xB0\xB4\xC5\xA5" "EX11", ControlKindName::ButtonEx, 140, 112, 104, 26, "\xC8\xA1\xB2\xD9\xD7\xF7\xCF\xB5\xCD\xB3\xC0\xE0\xB1\xF0"  /* 取操作系统类别 */, true},  // 按钮EX11
    {"\xB0\xB4\xC5\xA5" "EX12", ControlKindName::ButtonEx, 140, 72, 104, 26, "\xD4\xD8\xC8\xEB"  /* 载入 */, true},  // 按钮EX12
    {"\xB0\xB4\xC5\xA5" "EX5", ControlKindName::ButtonEx, 14, 272, 104, 26, "\xCA\xC7\xB7\xF1\xD2\xD1\xB4\xB4\xBD\xA8"  /* 是否已创建 */, true},  // 按钮EX5
    {"\xB0\xB4\xC5\xA5" "EX6", ControlKindName::ButtonEx, 14, 232, 104, 26, "\xC8\xA1\xD3\xB2\xC5\xCC\xCC\xD8\xD5\xF7\xD7\xD6"  /* 取硬盘特征字 */, true},  // 按钮EX6
    {"\xB0\xB4\xC5\xA5" "EX3", ControlKindName::ButtonEx, 14, 192, 104, 26, "\xC6\xF4\xB6\xAF\xCF\xDF\xB3\xCC"  /* 启动线程 */, true},  // 按钮EX3
    {"\xB0\xB4\xC5\xA5" "EX4", ControlKindName::ButtonEx, 14, 152, 104, 26, "\xB9\xD8\xB1\xD5\xCF\xB5\xCD\xB3"  /* 关闭系统 */, true},  // 按钮EX4
    {kStatusLabelName, ControlKindName::LabelEx, 65, 40, 248, 32, "\xB5\xE3\xBB\xF7\xCF\xC2\xC3\xE6\xB0\xB4\xC5\xA5\xA3\xAC\xB8\xB4\xD6\xC6\xCC\xD8\xD5\xF7\xC2\xEB"  /* 点击下面按钮，复制特征码 */, false},  // 标签EX1
    {"\xB0\xB4\xC5\xA5" "EX2", ControlKindName::ButtonEx, 14, 112, 104, 26, "\xCE\xC4\xB1\xBE\xB1\xC8\xBD\xCF"  /* 文本比较 */, true},  // 按钮EX2
    {"\xB0\xB4\xC5\xA5" "EX1", ControlKindName::ButtonEx, 14, 72, 104, 26, "\xBD\xE1\xCA\xF8"  /* 结束 */, true},  // 按钮EX1
    {"\xB4\xB0\xBF\xDA" "EX1", ControlKindName::WindowEx, 0, 0, 60, 60, nullptr, false},  // 窗口EX1
};

// Record ids are positions in the stored order, counted from 1.
constexpr std::uint32_t storedIdOf(std::string_view name) {
    // A linear search from the start: if two entries ever shared a name, the earlier one's id
    // would be returned.
    for (std::size_t i = 0; i < std::size(kControls); ++i)
        if (name == kControls[i].name) return static_cast<std::uint32_t>(i + 1);
    // Zero means the name is absent. It cannot be mistaken for a control, because control ids
    // start at 1 and id 0 is the window record.
    return 0;
}
// Evaluated at compile time, so renaming or removing the status label stops the build instead of
// leaving kStatusLabelId at 0. The status label is the 50th entry, so the id is 50.
static_assert(storedIdOf(kStatusLabelName) != 0, "the stored layout holds the status label");

// The returned string is stored as the record's kind, by which the shell picks the kit kind that
// creates the control.
const char* kindOf(ControlKindName kind) {
    switch (kind) {
        case ControlKindName::ButtonEx: return "ButtonEx";
        case ControlKindName::LabelEx: return "LabelEx";
        case ControlKindName::WindowEx: return "WindowEx";
    }
    // Reached only by a value outside the three enumerators, which leaves the record with an empty
    // kind.
    return "";
}

}  // namespace

// "Qorvalin", eight spaces, the forum's domain, then 首发.
const char* const kMainWindowTitle = "Qorvalin        forum.qorvalin.example\xCA\xD7\xB7\xA2";
// Uses the same name lookup at compile time, so the id follows the status label wherever it sits
// in the table.
const std::uint32_t kStatusLabelId = storedIdOf(kStatusLabelName);

// The span views the static table directly, so it stays valid for the whole run.
std::span<const ControlPlacement> mainWindowControls() { return kControls; }

// A missing or empty skin image makes loadMainWindowAppearance throw before any record is built,
// so callers never receive a partial layout.
layout::StoredLayout mainWindowLayout(const char* skinDirectory) {
    // Each block built below embeds these appearance values with the control's own text.
    const MainWindowAppearance look = loadMainWindowAppearance(skinDirectory);

    layout::StoredLayout stored;
    // Ties the layout to kMainWindowId, the same id that programMain asks the shell to load.
    stored.windowId = kMainWindowId;

    // The window keeps every default of the shell's window kind; its stored
    // place never shows, since the kind centres it.
    layout::StoredRecord& window = stored.records.emplace_back();
    window.id = 0;  // control id 0 names the window itself
    window.kind = "core.Window";
    window.left = 50;
    window.top = 50;
    // These 380 by 747 fit the control table, whose right column ends at 370 and bottom row at
    // 739.
    window.width = 380;
    window.height = 747;
    // Event 0 of the window runs the created handler, which performs the start-up check for the
    // configuration file.
    window.bindings.push_back({0, kCreatedHandlerName});

    // Starting at 0 and pre-incrementing gives the first control id 1. This must stay in step with
    // storedIdOf's i + 1, or kStatusLabelId would address another record.
    std::uint32_t id = 0;
    for (const ControlPlacement& c : kControls) {
        layout::StoredRecord& r = stored.records.emplace_back();
        r.id = ++id;
        r.kind = kindOf(c.kind);
        r.name = c.name;
        r.left = c.left;
        r.top = c.top;
        r.width = c.width;
        r.height = c.height;
        // Binds by handler name rather than by function, since panelEventHandlers resolves the
        // name to onSignatureButtonClick.
        if (c.clickBound) r.bindings.push_back({0, kClickHandlerName});
        // The switch covers every enumerator, so every control record receives kind data.
        switch (c.kind) {
            case ControlKindName::ButtonEx: r.kindData = look.buttonBlock(c.text); break;
            case ControlKindName::LabelEx: r.kindData = look.labelBlock(c.name, c.text); break;
            // The frame entry's text is null, so the window title is passed here instead.
            case ControlKindName::WindowEx: r.kindData = look.frameBlock(kMainWindowTitle); break;
        }
    }
    // Records are in window-then-table order, so record index and record id coincide.
    return stored;
}
