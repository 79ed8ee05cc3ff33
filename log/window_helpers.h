// The threads that read the windows of large logs for the log scan
// (window_reading.h). They are started once per scan and read one log after
// the other, as the scan hands them over, so that a scan of many node logs
// starts no threads for each.
//
// Helper h reads windows h, h + helpers, h + 2 * helpers, ... of the log at
// hand, each into the next of its DEPTH slots as soon as the scan has given
// that slot back; the scan takes the windows in order, so each helper is at
// most DEPTH windows ahead of it.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "log/attribution.h"
#include "log/key_search.h"
#include "log/window_reading.h"
#include "platform/platform.h"

namespace zorvand::log {

class WindowHelpers {
 public:
  static constexpr std::uint64_t DEPTH = 4;

  // Starts the threads, idle. Throws std::system_error if one cannot start.
  explicit WindowHelpers(unsigned helpers);
  ~WindowHelpers();
  WindowHelpers(const WindowHelpers&) = delete;
  WindowHelpers& operator=(const WindowHelpers&) = delete;

  // The helpers start on the windows of file, each with copies of keys,
  // search and scan. file must stay open until End.
  void Begin(platform::InputFile& file, const AttributionKeys& keys, const KeySearch& search,
             const WindowScan& scan);
  // What window n found, once its helper is done with it; n in order from 0.
  const WindowFindings& Take(std::uint64_t n);
  // Gives window n's slot back to its helper.
  void GiveBack(std::uint64_t n);
  // The helpers stop reading the file, read or not to its end, and none of
  // them touches it or its findings any more when this returns.
  void End();

 private:
  // A cache line of its own for each, as the helpers count at once.
  struct alignas(64) Lane {
    std::mutex Guard;
    std::condition_variable Changed;
    std::array<WindowFindings, DEPTH> Slots;
    std::uint64_t Read = 0;     // the helper's windows read, in its order
    std::uint64_t Applied = 0;  // those the scan has given back
  };
  // The log at hand, as Begin hands it over.
  struct Job {
    platform::InputFile* File = nullptr;
    AttributionKeys Keys;
    KeySearch Search;
    WindowScan Scan;
  };

  void Work(unsigned h);
  void ReadWindows(unsigned h, platform::InputFile& file, WindowReader& reader,
                   std::uint64_t windows);
  void FailFirstWindow(unsigned h, std::exception_ptr failure);
  void Quit();

  std::vector<Lane> lanes_;
  std::mutex guard_;
  std::condition_variable changed_;
  std::unique_ptr<Job> job_;
  std::uint64_t generation_ = 0;  // the logs handed over so far
  unsigned busy_ = 0;             // helpers still at the log at hand
  bool quit_ = false;
  std::atomic<bool> ending_{false};
  std::vector<std::thread> threads_;
};

}  // namespace zorvand::log
