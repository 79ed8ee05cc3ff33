/*
 * Reads the replaced files into memory first, then decides for the set as a whole whether to copy
 * it. The copies gather in a local list and join pending in one step at the end, so a throw before
 * that leaves pending untouched.
 */
#include "store/stats_backup.h"

#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace zorvand::store {
namespace {

using platform::Platform;

// The size hint only reserves room; reading goes on until Read returns 0, so a wrong hint cuts
// nothing off.
std::string ReadWholeFile(platform::InputFile& file) {
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(file.SizeHint()));
  char buffer[65536];
  while (std::size_t got = file.Read(buffer)) bytes.append(buffer, got);
  return bytes;
}

// The bytes of a replaced file, or nothing when it is not there.
std::optional<std::string> ReadReplaced(Platform& os, const BackedUpFile& file) {
  if (!file.Replaced) return std::nullopt;
  std::unique_ptr<platform::InputFile> input = platform::TryOpen(os, file.Target);
  if (!input) return std::nullopt;
  return ReadWholeFile(*input);
}

std::unique_ptr<platform::ReplacementFile> WriteCopy(Platform& os, const BackedUpFile& file,
                                                     std::string_view bytes) {
  auto copy = std::make_unique<platform::ReplacementFile>(os, file.Backup,
                                                          platform::ModelledOn{file.Target});
  copy->Write(bytes);
  copy->Finish();
  return copy;
}

}  // namespace

KeptBackups KeepBackups(Platform& os, std::span<const BackedUpFile> files, PendingStats& pending) {
  std::vector<std::optional<std::string>> contents;
  bool countsSomething = false;
  for (const BackedUpFile& file : files) {
    contents.push_back(ReadReplaced(os, file));
    // No early exit, as the loop below needs one entry per file. With A holding "0" and B "12" in
    // the test's set, B alone makes both kept.
    if (contents.back() && !file.CountsNothing(*contents.back())) countsSomething = true;
  }
  KeptBackups kept;
  if (!countsSomething) return kept;
  // Removed as this goes away unless they reach pending.
  std::vector<std::unique_ptr<platform::ReplacementFile>> copies;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (contents[i]) {
      copies.push_back(WriteCopy(os, files[i], *contents[i]));
      contents[i].reset();
    } else {
      // Holds a view, so the name's characters must outlive kept.
      kept.Outdated.push_back(files[i].Backup);
    }
  }
  pending.Files.insert(pending.Files.begin(), std::make_move_iterator(copies.begin()),
                       std::make_move_iterator(copies.end()));
  return kept;
}

// Removes nothing after a set that was not kept, whose list is empty.
void RemoveOutdatedBackups(Platform& os, const KeptBackups& kept) {
  for (std::string_view backup : kept.Outdated) os.Remove(backup);
}

}  // namespace zorvand::store
