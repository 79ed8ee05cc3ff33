// The platform of a run whose standard output carries nothing but its
// result, the JSON export: the host's files and clock, and a console that
// keeps the steps' StatusLines instead of showing them, so that a refusal,
// always the last of them, can go to standard error. A file of a commit
// cut short that still stands under its temporary name is read from there,
// so that the export shows the set the commit record proves; a file that
// the commit cuts where it stands is read as its part kept followed by the
// rows staged to be appended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace zorvand::app {

class QuietPlatform : public platform::Platform {
 public:
  explicit QuietPlatform(platform::Platform& host) : host_(host), console_(host.Out()) {}

  std::unique_ptr<platform::InputFile> Open(std::string_view path,
                                            platform::Access access) override;
  std::unique_ptr<platform::OutputFile> Create(std::string_view path,
                                               std::string_view modelPath) override {
    return host_.Create(path, modelPath);
  }
  std::unique_ptr<platform::InPlaceFile> OpenInPlace(std::string_view path) override {
    return host_.OpenInPlace(path);
  }
  void Rename(std::string_view from, std::string_view to) override { host_.Rename(from, to); }
  void Remove(std::string_view path) noexcept override { host_.Remove(path); }
  bool Exists(std::string_view path) override;
  std::unique_ptr<platform::DirectoryLock> LockDirectory(
      std::string_view path, platform::LockMode mode, std::chrono::milliseconds patience) override {
    return host_.LockDirectory(path, mode, patience);
  }
  platform::LocalTime Now() override { return host_.Now(); }
  platform::Console& Out() override { return console_; }

  // The text of the last StatusLine written, without its BulletPrefix.
  std::string LastStatusText() const { return console_.LastLine(); }

  // From now on, path is opened (as a staged file) and looked for at
  // temporary instead; or, with cutAt, opened as its first cutAt bytes
  // followed by the bytes at temporary.
  void ReadInstead(std::string path, std::string temporary,
                   std::optional<std::uint64_t> cutAt = std::nullopt);

 private:
  struct Instead {
    std::string Path;
    std::string Temporary;
    std::optional<std::uint64_t> CutAt;
  };
  // What path is read as, or null when it is read as it stands.
  const Instead* InsteadOf(std::string_view path) const;

  class KeepingConsole : public platform::Console {
   public:
    explicit KeepingConsole(platform::Console& host) : host_(host) {}
    void Write(std::string_view text) override { kept_.append(text); }
    void Flush() override {}
    void WriteErrorLine(std::string_view text) override { host_.WriteErrorLine(text); }
    bool WantsProgressMarks() const override { return false; }
    std::string LastLine() const;

   private:
    platform::Console& host_;
    std::string kept_;
  };

  platform::Platform& host_;
  KeepingConsole console_;
  std::vector<Instead> instead_;
};

}  // namespace zorvand::app
