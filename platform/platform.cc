/*
 * Helpers built only on the abstract file, console and platform calls: an open that turns "not
 * found" into null, a read that insists on a full buffer, and the bulleted line that default
 * warnings share.
 */
#include "platform/platform.h"

#include <stdexcept>
#include <string>

namespace zorvand::platform {

// Not an IoError, so handlers for file failures don't catch this caller's mistake.
std::size_t InputFile::ReadAt(std::uint64_t, std::span<char>) {
  throw std::logic_error("ReadAt on a file that cannot read at an offset");
}

void Console::WriteWarning(std::string_view text) { StatusLine(*this, text); }

std::unique_ptr<InputFile> TryOpen(Platform& os, std::string_view path) {
  std::optional<IoError> missing;
  return TryOpen(os, path, missing);
}

std::unique_ptr<InputFile> TryOpen(Platform& os, std::string_view path,
                                   std::optional<IoError>& missing) {
  // Clears an error left by an earlier call, even if Open then throws.
  missing.reset();
  try {
    return os.Open(path, Access::Read);
  } catch (const IoError& error) {
    if (error.Code() != DOS_FILE_NOT_FOUND && error.Code() != DOS_PATH_NOT_FOUND) throw;
    missing = error;
    return nullptr;
  }
}

void ReadExactly(InputFile& file, std::span<char> buffer, std::string_view pathForError) {
  std::size_t done = 0;
  while (done < buffer.size()) {
    // Read may give less than asked: 10 bytes can come as 4, then 6 at offset 4.
    std::size_t got = file.Read(buffer.subspan(done));
    // Without this, done would stop growing and the loop never end.
    if (got == 0) {
      throw IoError(DOS_READ_PAST_END, "reading", std::string(pathForError),
                    std::string(file.HostPath()), std::string(RECORD_CUT_SHORT));
    }
    done += got;
  }
}

void StatusLine(Console& console, std::string_view text) {
  console.Write(" \xFE ");
  console.Write(text);
  console.Write("\n");
}

}  // namespace zorvand::platform
