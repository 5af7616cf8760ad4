#pragma once
// The fifty signature buttons as the user is promised them: each button's
// stored place and its caption, the key it looks up in section 配置 of
// 特征码.ini. Written out here by hand, apart from the layout under test, so
// that a wrong caption or place there fails the tests instead of becoming
// their expectation. The end-to-end tests read this table too
// (tests/e2e/panel_driver.py), so it is the one copy in the tests.
// Windows-free: the native layout test uses it as well.
#include <array>
#include <cstddef>
#include <string>

namespace signature_buttons {

struct Button {
    int number;  // 按钮EX<number>
    int left, top;
    const char* caption;  // code page 936
};

constexpr int kWidth = 104;
constexpr int kHeight = 26;

// By number, 按钮EX1 to 按钮EX50.
constexpr std::array<Button, 50> kButtons{{
    {1, 14, 72, "\xBD\xE1\xCA\xF8"},  // 结束
    {2, 14, 112, "\xCE\xC4\xB1\xBE\xB1\xC8\xBD\xCF"},  // 文本比较
    {3, 14, 192, "\xC6\xF4\xB6\xAF\xCF\xDF\xB3\xCC"},  // 启动线程
    {4, 14, 152, "\xB9\xD8\xB1\xD5\xCF\xB5\xCD\xB3"},  // 关闭系统
    {5, 14, 272, "\xCA\xC7\xB7\xF1\xD2\xD1\xB4\xB4\xBD\xA8"},  // 是否已创建
    {6, 14, 232, "\xC8\xA1\xD3\xB2\xC5\xCC\xCC\xD8\xD5\xF7\xD7\xD6"},  // 取硬盘特征字
    {7, 140, 272, "\xD0\xB4\xD7\xA2\xB2\xE1\xCF\xEE"},  // 写注册项
    {8, 140, 232, "\xC9\xBE\xB3\xFD\xD7\xA2\xB2\xE1\xCF\xEE"},  // 删除注册项
    {9, 140, 192, "\xD7\xA2\xB2\xE1\xCF\xEE\xCA\xC7\xB7\xF1\xB4\xE6\xD4\xDA"},  // 注册项是否存在
    {10, 140, 152, "\xB6\xC1\xC5\xE4\xD6\xC3\xCF\xEE"},  // 读配置项
    {11, 140, 112, "\xC8\xA1\xB2\xD9\xD7\xF7\xCF\xB5\xCD\xB3\xC0\xE0\xB1\xF0"},  // 取操作系统类别
    {12, 140, 72, "\xD4\xD8\xC8\xEB"},  // 载入
    {13, 266, 272, "\xC8\xA1\xBC\xF4\xCC\xF9\xB0\xE5\xCE\xC4\xB1\xBE"},  // 取剪贴板文本
    {14, 266, 232, "\xD6\xC3\xBC\xF4\xBC\xAD\xB0\xE5\xCE\xC4\xB1\xBE"},  // 置剪辑板文本
    {15, 266, 192, "\xD1\xD3\xB3\xD9"},  // 延迟
    {16, 266, 152, "\xC8\xA1\xCE\xC4\xB1\xBE\xD7\xA2\xB2\xE1\xCF\xEE"},  // 取文本注册项
    {17, 265, 112, "\xC8\xA1\xCA\xFD\xD6\xB5\xD7\xA2\xB2\xE1\xCF\xEE"},  // 取数值注册项
    {18, 263, 72, "\xC8\xA1\xD7\xD6\xBD\xDA\xBC\xAF\xD7\xA2\xB2\xE1\xCF\xEE"},  // 取字节集注册项
    {19, 266, 353, "\xD0\xB4\xB5\xBD\xCE\xC4\xBC\xFE"},  // 写到文件
    {20, 266, 313, "\xCE\xC4\xBC\xFE\xCA\xC7\xB7\xF1\xB4\xE6\xD4\xDA"},  // 文件是否存在
    {21, 140, 353, "\xC8\xA1\xCE\xC4\xBC\xFE\xB3\xDF\xB4\xE7"},  // 取文件尺寸
    {22, 140, 313, "\xC8\xA1\xC1\xD9\xCA\xB1\xCE\xC4\xBC\xFE\xC3\xFB"},  // 取临时文件名
    {23, 14, 353, "\xB6\xC1\xC8\xEB\xCE\xC4\xBC\xFE"},  // 读入文件
    {24, 14, 313, "\xD4\xCB\xD0\xD0"},  // 运行
    {25, 266, 514, "\xB5\xBD\xCE\xC4\xB1\xBE"},  // 到文本
    {26, 266, 474, "\xC9\xBE\xC8\xAB\xB2\xBF\xBF\xD5"},  // 删全部空
    {27, 140, 514, "\xC8\xA1\xCF\xD6\xD0\xD0\xCA\xB1\xBC\xE4"},  // 取现行时间
    {28, 140, 474, "\xB5\xBD\xD5\xFB\xCA\xFD"},  // 到整数
    {29, 14, 514, "\xC8\xA1\xB5\xB1\xC7\xB0\xC4\xBF\xC2\xBC"},  // 取当前目录
    {30, 14, 474, "\xB4\xB4\xBD\xA8\xC4\xBF\xC2\xBC"},  // 创建目录
    {31, 266, 433, "\xCE\xC4\xB1\xBE\xCC\xE6\xBB\xBB"},  // 文本替换
    {32, 266, 393, "\xD7\xD3\xCE\xC4\xB1\xBE\xCC\xE6\xBB\xBB"},  // 子文本替换
    {33, 140, 433, "\xC8\xA1\xD7\xD6\xBD\xDA\xBC\xAF\xB3\xA4\xB6\xC8"},  // 取字节集长度
    {34, 140, 393, "\xB5\xBD\xD7\xD6\xBD\xDA\xBC\xAF"},  // 到字节集
    {35, 14, 433, "\xC9\xBE\xB3\xFD\xC4\xBF\xC2\xBC"},  // 删除目录
    {36, 14, 393, "\xC9\xBE\xB3\xFD\xCE\xC4\xBC\xFE"},  // 删除文件
    {37, 266, 673, "\xC8\xA1\xBE\xF8\xB6\xD4\xD6\xB5"},  // 取绝对值
    {38, 266, 633, "\xC8\xA1\xCB\xE6\xBB\xFA\xCA\xFD"},  // 取随机数
    {39, 140, 673, "\xC8\xA1\xB7\xFB\xBA\xC5"},  // 取符号
    {40, 140, 633, "\xC8\xA1\xC3\xFC\xC1\xEE\xD0\xD0"},  // 取命令行
    {41, 14, 673, "\xD0\xC5\xCF\xA2\xBF\xF2"},  // 信息框
    {42, 14, 633, "\xC8\xA1\xD4\xCB\xD0\xD0\xC4\xBF\xC2\xBC"},  // 取运行目录
    {43, 266, 592, "\xC8\xA1\xD6\xB4\xD0\xD0\xCE\xC4\xBC\xFE\xC3\xFB"},  // 取执行文件名
    {44, 266, 552, "\xC8\xA1\xCE\xC4\xB1\xBE\xD3\xD2\xB1\xDF"},  // 取文本右边
    {45, 140, 592, "\xC8\xA1\xCE\xC4\xB1\xBE\xB3\xA4\xB6\xC8"},  // 取文本长度
    {46, 140, 552, "\xC8\xA1\xCE\xC4\xB1\xBE\xD6\xD0\xBC\xE4"},  // 取文本中间
    {47, 14, 592, "\xC8\xA1\xCE\xC4\xB1\xBE\xD7\xF3\xB1\xDF"},  // 取文本左边
    {48, 14, 552, "\xD1\xB0\xD5\xD2\xCE\xC4\xB1\xBE"},  // 寻找文本
    {49, 141, 713, "\xD6\xC3\xCB\xE6\xBB\xFA\xCA\xFD\xD6\xD6\xD7\xD3"},  // 置随机数种子
    {50, 15, 713, "\xC8\xA1\xD5\xFB"},  // 取整
}};

inline const Button& button(int number) { return kButtons.at(static_cast<std::size_t>(number - 1)); }

// "按钮EX<number>", the control's name in the layout.
inline std::string buttonName(int number) { return std::string("\xB0\xB4\xC5\xA5" "EX") + std::to_string(number); }

// The status label's confirmation of a click: "已复制  " (or "未能复制  " when
// the clipboard could not be had), the caption, then "  特征码！".
inline const std::string kCopied = "\xD2\xD1\xB8\xB4\xD6\xC6  ";
inline const std::string kNotCopied = "\xCE\xB4\xC4\xDC\xB8\xB4\xD6\xC6  ";
inline const std::string kSignature = "  \xCC\xD8\xD5\xF7\xC2\xEB\xA3\xA1";
inline std::string copiedText(int number) { return kCopied + button(number).caption + kSignature; }
inline std::string notCopiedText(int number) { return kNotCopied + button(number).caption + kSignature; }

// The status label's text until the first click: 点击下面按钮，复制特征码.
inline constexpr const char kPrompt[] =
    "\xB5\xE3\xBB\xF7\xCF\xC2\xC3\xE6\xB0\xB4\xC5\xA5\xA3\xAC\xB8\xB4\xD6\xC6\xCC\xD8\xD5\xF7\xC2\xEB";

}  // namespace signature_buttons
