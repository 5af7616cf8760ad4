#pragma once
// Whether a byte begins a double-byte character. Code that splits or cuts
// texts takes the test as an argument and so stays Windows-free.
using LeadByteTest = bool (*)(unsigned char byte);

// The test of the system's ANSI code page (code page 936 here); Windows builds only.
bool isAnsiLeadByte(unsigned char byte);
