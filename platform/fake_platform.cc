/*
 * Keeps files as shared File records in a map keyed by the folded path, and hands out file objects
 * that call back into the platform to count what they do. A writer shares its record with the map,
 * so its bytes show at once, while a reader copies the bytes when it is opened. The counters drive
 * the planned failures, and the counting comes before any change to a file's data, so a step that
 * fails on demand leaves that data as it was. File objects hold a plain reference to the platform,
 * which must outlive them and not be moved meanwhile.
 */
#include "platform/fake_platform.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zorvand::platform {
namespace {

class FakeInputFile : public InputFile {
 public:
  FakeInputFile(FakePlatform& os, const FakePlatform::File& file, std::string path)
      : os_(os),
        bytes_(file.Bytes),
        path_(std::move(path)),
        status_{1, file.Inode, file.Bytes.size(), file.Changed, 0} {}

  std::size_t Read(std::span<char> buffer) override {
    // When ReadAt throws, the position has not moved, so the next Read tries the same bytes again.
    std::size_t count = ReadAt(position_, buffer);
    position_ += count;
    return count;
  }

  void Seek(std::uint64_t offset) override { position_ = static_cast<std::size_t>(offset); }
  std::uint64_t SizeHint() override { return bytes_.size(); }
  // As the file was when opened: the bytes read are those of that moment.
  std::optional<FileStatus> Status() override { return status_; }
  bool CanReadAt() const override { return true; }

  // A bad block at os_.BadBlockAt: a read that starts before it stops
  // short of it, and one that starts there or after fails, as a disk read
  // does.
  std::size_t ReadAt(std::uint64_t offset, std::span<char> buffer) override {
    os_.CountRead(path_);
    // Clamped to the size so that the unsigned end - at below cannot wrap: offset 12 in a 10-byte
    // file becomes 10 and reads 0 bytes. With BadBlockAt 6, a read of 8 bytes at 4 gets 2, and the
    // next one, at 6, throws.
    std::size_t at = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
    std::size_t end = bytes_.size();
    if (os_.BadBlockAt < end) {
      if (at >= os_.BadBlockAt) throw IoError(DOS_READ_PAST_END, "reading", path_);
      end = os_.BadBlockAt;
    }
    std::size_t count = std::min(buffer.size(), end - at);
    if (count > 0) std::memcpy(buffer.data(), bytes_.data() + at, count);
    os_.CountBytesRead(path_, count);
    return count;
  }

 private:
  FakePlatform& os_;
  std::string bytes_;
  std::string path_;
  FileStatus status_;
  std::size_t position_ = 0;
};

class FakeOutputFile : public OutputFile {
 public:
  FakeOutputFile(FakePlatform& os, std::shared_ptr<FakePlatform::File> file, std::string path)
      : os_(os), file_(std::move(file)), path_(std::move(path)) {}

  void Write(std::string_view bytes) override {
    os_.CountOperation("writing", path_);
    file_->Bytes.append(bytes);
    file_->Changed = os_.NextChange();
  }

  void Close() override { os_.CountOperation("closing", path_); }

 private:
  FakePlatform& os_;
  // Shared with the map: after a Remove or a fresh Create at this name the record lives on here,
  // and writes go to it without touching the new file.
  std::shared_ptr<FakePlatform::File> file_;
  std::string path_;
};

class FakeInPlaceFile : public InPlaceFile {
 public:
  FakeInPlaceFile(FakePlatform& os, std::shared_ptr<FakePlatform::File> file, std::string path)
      : os_(os), file_(std::move(file)), path_(std::move(path)) {}

  void CutAt(std::uint64_t size) override {
    os_.CountOperation("cutting", path_);
    // Only ever shortens: a size at or past the end leaves the bytes alone, though the file still
    // counts as changed.
    if (size < file_->Bytes.size()) file_->Bytes.resize(static_cast<std::size_t>(size));
    file_->Changed = os_.NextChange();
  }

  void Append(std::string_view bytes) override {
    os_.CountOperation("writing", path_);
    file_->Bytes.append(bytes);
    file_->Changed = os_.NextChange();
  }

  // The fake's times are whole seconds.
  void Finish(std::int64_t modifiedSeconds, std::uint32_t) override {
    os_.CountOperation("closing", path_);
    // Replaces the change number that the writes left. It has to come after the last CutAt or
    // Append, since each of those sets Changed again.
    file_->Changed = modifiedSeconds;
  }

 private:
  FakePlatform& os_;
  std::shared_ptr<FakePlatform::File> file_;
  std::string path_;
};

}  // namespace

// Folds only the letters a to z and the slash, so "c:/ra/ra.log" and "C:\RA\RA.LOG" meet in one
// key. Dots and doubled separators are not resolved: ".\RA.LOG" and "RA.LOG" are two files here.
std::string FakePlatform::Key(std::string_view path) {
  std::string key(path);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c == '/') c = '\\';
  }
  return key;
}

std::shared_ptr<FakePlatform::File> FakePlatform::NewFile(std::string_view path,
                                                          std::string content, bool readOnly) {
  // Inode numbers start at 1 and are not handed out twice, so a file removed and put back is seen
  // to be another one.
  return std::make_shared<File>(
      File{std::string(path), std::move(content), readOnly, ++inodes_, NextChange()});
}

void FakePlatform::AddFile(std::string_view path, std::string content, bool readOnly) {
  // Indexing puts a null pointer in the map for a new key. It must be filled before returning, as
  // Content and FileNames follow the pointers unchecked.
  std::shared_ptr<File>& slot = files_[Key(path)];
  if (!slot) {
    slot = NewFile(path, std::move(content), readOnly);
    return;
  }
  slot->Bytes = std::move(content);
  slot->ReadOnly = readOnly;
  slot->Changed = NextChange();
}

std::optional<std::string> FakePlatform::Content(std::string_view path) const {
  auto found = files_.find(Key(path));
  if (found == files_.end()) return std::nullopt;
  return found->second->Bytes;
}

std::vector<std::string> FakePlatform::FileNames() const {
  std::vector<std::string> names;
  for (const auto& [key, file] : files_) names.push_back(file->Name);
  return names;
}

void FakePlatform::FailOperation(int n, int code) {
  // Turns "the n-th from now" into an absolute count: after 5 operations, n = 2 plans the 7th. A
  // new call replaces the plan. Zero never matches, because the counter is raised to at least 1
  // before it is compared.
  failAt_ = n > 0 ? operations_ + n : 0;
  failCode_ = code;
}

void FakePlatform::CountOperation(std::string_view action, std::string_view path) {
  // The failing operation uses up its number too, so the plan fires once and a retry goes through.
  if (++operations_ == failAt_) throw IoError(failCode_, std::string(action), std::string(path));
}

void FakePlatform::FailRead(int n, int code) {
  failReadAt_ = n > 0 ? reads_ + n : 0;
  failReadCode_ = code;
}

void FakePlatform::CountRead(std::string_view path) {
  // The log scan's threads read at once.
  std::lock_guard lock(*readsCounted_);
  // Logged before the planned failure is thrown, so ReadFrom holds the failed read as well.
  ReadFrom.emplace_back(path);
  readingThreads_.insert(std::this_thread::get_id());
  if (++reads_ == failReadAt_) throw IoError(failReadCode_, "reading", std::string(path));
}

void FakePlatform::CountBytesRead(std::string_view path, std::size_t bytes) {
  std::lock_guard lock(*readsCounted_);
  // Keyed by the path the reader was opened with, so the count stays under that name even if the
  // file is renamed. A read that throws never gets here and adds nothing.
  bytesRead_[Key(path)] += bytes;
}

std::uint64_t FakePlatform::BytesReadFrom(std::string_view path) const {
  std::lock_guard lock(*readsCounted_);
  auto found = bytesRead_.find(Key(path));
  return found == bytesRead_.end() ? 0 : found->second;
}

std::size_t FakePlatform::ReadingThreads() const {
  std::lock_guard lock(*readsCounted_);
  return readingThreads_.size();
}

std::unique_ptr<InputFile> FakePlatform::Open(std::string_view path, Access access) {
  // Noted before the checks, so refused opens are listed too. Open does not call CountOperation,
  // so FailOperation cannot hit it.
  Opened.emplace_back(path);
  auto found = files_.find(Key(path));
  if (found == files_.end()) throw HostError(ENOENT, DOS_ACCESS_DENIED, "opening", path, "");
  const File& file = *found->second;
  if (access == Access::ReadWrite && file.ReadOnly) {
    throw IoError(DOS_ACCESS_DENIED, "opening", std::string(path), "", std::string(READ_ONLY_FILE));
  }
  // A file with two names can still be opened as Staged but not as InPlace; a symbolic link is
  // refused for both.
  bool noLink = access == Access::Staged || access == Access::InPlace;
  if ((noLink && file.SymbolicLink) || (access == Access::InPlace && file.Links != 1)) {
    throw IoError(DOS_ACCESS_DENIED, "opening", std::string(path));
  }
  return std::make_unique<FakeInputFile>(*this, *found->second, std::string(path));
}

std::shared_ptr<FakePlatform::File> FakePlatform::FileAt(std::string_view path) {
  auto found = files_.find(Key(path));
  return found == files_.end() ? nullptr : found->second;
}

std::unique_ptr<InPlaceFile> FakePlatform::OpenInPlace(std::string_view path) {
  Opened.emplace_back(path);
  // Opening in place counts as an operation, as does each CutAt, so both take a number when a test
  // works out n for FailOperation.
  CountOperation("opening", path);
  std::shared_ptr<File> file = FileAt(path);
  if (!file) throw HostError(ENOENT, DOS_ACCESS_DENIED, "opening", path, "");
  if (file->ReadOnly || file->SymbolicLink || file->Links != 1) {
    throw IoError(DOS_ACCESS_DENIED, "opening", std::string(path));
  }
  return std::make_unique<FakeInPlaceFile>(*this, file, std::string(path));
}

std::optional<IoError> FakePlatform::WhyNotWritable(std::string_view path) {
  std::string key = Key(path);
  for (const std::string& directory : ReadOnlyDirectories) {
    std::string inside = Key(directory) + "\\";
    // Covers only files directly in the directory: with "C:\RA" listed, "C:\RA\X.ANS" is refused,
    // but "C:\RA\TXT\X.ANS" has a further separator and passes. Listed directories must not end in
    // a separator, since one is added here.
    if (key.starts_with(inside) && key.find('\\', inside.size()) == std::string::npos) {
      return HostError(EACCES, DOS_ACCESS_DENIED, "creating", path, "");
    }
  }
  return std::nullopt;
}

std::optional<LocalTime> FakePlatform::ModifiedAt(std::string_view path) {
  // Written is keyed by names as the test spelled them, so both sides are folded and compared one
  // by one.
  for (const auto& [name, when] : Written) {
    if (Key(name) == Key(path)) return when;
  }
  return std::nullopt;
}

std::unique_ptr<OutputFile> FakePlatform::Create(std::string_view path, std::string_view) {
  Created.emplace_back(path);
  // Counted before the refusals below, so a planned failure wins over a read-only directory or
  // file.
  CountOperation("creating", path);
  if (std::optional<IoError> refused = WhyNotWritable(path)) throw *refused;
  // The slot's old record is replaced, not emptied: the new one gets its own inode but keeps the
  // spelling of the name already there.
  std::shared_ptr<File>& slot = files_[Key(path)];
  if (slot && slot->ReadOnly) {
    throw IoError(DOS_ACCESS_DENIED, "creating", std::string(path), "",
                  std::string(READ_ONLY_FILE));
  }
  // A new file, as the host's is: what stood there is removed first.
  slot = NewFile(slot ? std::string_view(slot->Name) : path, "", false);
  return std::make_unique<FakeOutputFile>(*this, slot, std::string(path));
}

void FakePlatform::Rename(std::string_view from, std::string_view to) {
  CountOperation("renaming", from);
  auto source = files_.find(Key(from));
  if (source == files_.end()) throw IoError(DOS_WRITE_FAILED, "renaming", std::string(from));
  // Holds the record while its map entry is erased. As the source goes first, renaming a file to
  // its own name in other letter case finds no target and takes the new spelling.
  std::shared_ptr<File> moved = source->second;
  files_.erase(source);
  std::shared_ptr<File>& target = files_[Key(to)];
  if (target)
    moved->Name = target->Name;
  else
    moved->Name = std::string(to);
  target = std::move(moved);
}

// Not counted as an operation; a missing file is silently accepted.
void FakePlatform::Remove(std::string_view path) noexcept { files_.erase(Key(path)); }

bool FakePlatform::Exists(std::string_view path) { return files_.count(Key(path)) > 0; }

std::unique_ptr<DirectoryLock> FakePlatform::LockDirectory(std::string_view path, LockMode mode,
                                                           std::chrono::milliseconds patience) {
  LockRequests.push_back(LockRequest{std::string(path), mode, patience});
  // Only LockHeldElsewhere decides: locks granted here are not remembered, so two Exclusive
  // requests in a row both succeed when it is unset.
  bool excluded = LockHeldElsewhere &&
                  (*LockHeldElsewhere == LockMode::Exclusive || mode == LockMode::Exclusive);
  // No real time passes. With patience 0 the caller does not wait, so the holder stays; otherwise
  // it is gone for later requests too.
  if (excluded && patience.count() > 0 && HolderEndsWhileWaiting) {
    LockHeldElsewhere.reset();
    excluded = false;
  }
  if (excluded) return nullptr;
  return std::make_unique<DirectoryLock>();
}

}  // namespace zorvand::platform
