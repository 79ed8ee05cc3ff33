/*
 * Reads a file chunk by chunk into one string, and turns an I/O error or too many bytes into a
 * refusal that carries no partial content.
 */
#include "core/sysop_file.h"

#include <array>
#include <memory>

#include "platform/io_error.h"

namespace zorvand::core {

SysopFile ReadSysopFile(platform::Platform& os, std::string_view path, std::size_t maxBytes) {
  SysopFile file;
  try {
    std::unique_ptr<platform::InputFile> input = os.Open(path, platform::Access::Read);
    std::array<char, 16384> buffer;
    while (std::size_t got = input->Read(buffer)) {
      // Bytes never holds more than maxBytes, so the subtraction cannot wrap. With 65536, four
      // full chunks leave 0 and one further byte refuses the file.
      if (got > maxBytes - file.Bytes.size()) {
        file.Bytes.clear();
        file.Problem = "it is larger than " + std::to_string(maxBytes) + " bytes";
        return file;
      }
      file.Bytes.append(buffer.data(), got);
    }
  } catch (const platform::IoError& error) {
    file.Bytes.clear();
    file.Problem = "it cannot be read: I/O error " + std::to_string(error.Code()) + " (" +
                   platform::DosErrorMeaning(error.Code()) + ")";
    file.Error = error;
  }
  return file;
}

}  // namespace zorvand::core
