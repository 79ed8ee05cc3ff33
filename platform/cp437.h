// Code page 437, the character set of the BBS and of every file the system
// reads or writes, and its translation for a host whose terminal speaks UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "platform/tuning.h"

namespace zorvand::platform {

// Appends text to out with every byte from 0x80 up as the UTF-8 form of its
// code page 437 character; bytes below 0x80 are copied as they are.
void AppendCp437AsUtf8(std::string_view text, std::string& out);

// The way back: appends the code page 437 form of UTF-8 text, characters
// below U+0080 as their one byte. Returns false, with out holding some of
// the text, when text is not well-formed UTF-8 (overlong forms and
// surrogates included) or holds a character that code page 437 has not.
bool AppendUtf8AsCp437(std::string_view text, std::string& out);

namespace cp437_parts {

// The first byte from 0x80 up in [at, end), or end, in the form tuning
// chooses (platform/simd/: FindHigh), which must be one that CanRun.
const char* FindHigh(const char* at, const char* end, Tuning tuning);

}  // namespace cp437_parts

}  // namespace zorvand::platform
