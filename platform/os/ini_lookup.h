#pragma once
#include "platform/os/text.h"

// One value of an INI file: a new text the caller releases with freeText,
// or absent when the value is empty, including every case where nothing was
// found. Leading blanks of file, section and key are passed over; when any of
// them is empty after that, Windows is not asked at all (an empty section or
// key would make it list names instead of reading a value). The arguments
// stay the caller's and are not changed. An omitted default is the empty one.
Text readIniValue(const char* file, const char* section, const char* key,
                  const char* defaultValue = nullptr);
