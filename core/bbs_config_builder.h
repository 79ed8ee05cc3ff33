// A CONFIG.RA record built field by field, for the tests that need a BBS:
// every byte zero but the fields set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/bbs_config.h"

namespace zorvand::core {

struct BbsConfigBuilder {
  std::string bytes = std::string(BBS_CONFIG_RECORD_SIZE, '\0');

  // A text field: its length byte (the text's length unless given), then
  // the text.
  BbsConfigBuilder& Text(std::size_t offset, std::string_view text, int lengthByte = -1) {
    bytes[offset] = static_cast<char>(lengthByte >= 0 ? lengthByte : int(text.size()));
    bytes.replace(offset + 1, text.size(), text);
    return *this;
  }
  BbsConfigBuilder& Byte(std::size_t offset, unsigned char value) {
    bytes[offset] = static_cast<char>(value);
    return *this;
  }
};

// The record of the tests' BBS: its bulletins in C:\RA\TXT, "Harbour BB"
// kept by Ann Walker, the log in the Opus style.
inline std::string HarbourConfigRa() {
  return BbsConfigBuilder()
      .Text(TEXT_FILES_PATH_OFFSET, "C:\\RA\\TXT")
      .Text(SYSTEM_NAME_OFFSET, "Harbour BB")
      .Text(SYSOP_NAME_OFFSET, "Ann Walker")
      .bytes;
}

}  // namespace zorvand::core
