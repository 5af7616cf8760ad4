#pragma once
// Free of Windows so that it builds and is tested natively as well.

// The text past its leading bytes 0x01 to 0x20 (space, tab, line breaks and
// the other control bytes). Bytes compare unsigned, so 0x7F and the lead
// bytes of double-byte characters (0x80 to 0xFF) stop the skip. The result
// points into the same text; an absent text stays absent.
const char* skipLeadingBlanks(const char* text);
