/*
 * Runs a fixed set of threads that read a log's windows ahead of one consumer. Begin publishes a
 * job under guard_ and raises generation_, which wakes each thread in Work. From there a thread
 * and the consumer meet only in that thread's lane, where Read and Applied bound a ring of slots.
 * For each log the calls run Begin, then Take and GiveBack per window, then End, which must return
 * before the next Begin.
 */
#include "log/window_helpers.h"

namespace zorvand::log {

WindowHelpers::WindowHelpers(unsigned helpers) : lanes_(helpers) {
  try {
    for (unsigned h = 0; h < helpers; ++h) threads_.emplace_back([this, h] { Work(h); });
  } catch (...) {
    // The destructor does not run when the constructor throws, and destroying a thread not yet
    // joined would terminate the program.
    Quit();
    throw;
  }
}

WindowHelpers::~WindowHelpers() { Quit(); }

void WindowHelpers::Quit() {
  {
    std::lock_guard lock(guard_);
    quit_ = true;
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void WindowHelpers::Begin(platform::InputFile& file, const AttributionKeys& keys,
                          const KeySearch& search, const WindowScan& scan) {
  {
    std::lock_guard lock(guard_);
    job_ = std::make_unique<Job>(Job{&file, keys, search, scan});
    busy_ = static_cast<unsigned>(lanes_.size());
    ++generation_;
  }
  changed_.notify_all();
}

// With 3 helpers, window 7 is lane 1, turn 2: it waits until Read is at least 3, then returns slot
// 2. The reference holds until GiveBack lets the helper overwrite that slot.
const WindowFindings& WindowHelpers::Take(std::uint64_t n) {
  Lane& lane = lanes_[n % lanes_.size()];
  std::uint64_t turn = n / lanes_.size();
  std::unique_lock lock(lane.Guard);
  lane.Changed.wait(lock, [&] { return lane.Read > turn; });
  return lane.Slots[turn % DEPTH];
}

void WindowHelpers::GiveBack(std::uint64_t n) {
  Lane& lane = lanes_[n % lanes_.size()];
  {
    std::lock_guard lock(lane.Guard);
    lane.Applied = n / lanes_.size() + 1;
  }
  lane.Changed.notify_all();
}

void WindowHelpers::End() {
  ending_ = true;
  for (Lane& lane : lanes_) {
    // Under the lane's lock, so that a helper about to wait sees it.
    { std::lock_guard lock(lane.Guard); }
    lane.Changed.notify_all();
  }
  std::unique_lock lock(guard_);
  changed_.wait(lock, [this] { return busy_ == 0; });
  // Turns restart at 0 with each log, so a count left over would let Take return an old slot.
  // Resetting is possible only once busy_ is 0.
  for (Lane& lane : lanes_) lane.Read = lane.Applied = 0;
  job_.reset();
  ending_ = false;
}

void WindowHelpers::Work(unsigned h) {
  std::uint64_t seen = 0;
  for (;;) {
    std::unique_ptr<WindowReader> reader;
    platform::InputFile* file = nullptr;
    std::uint64_t windows = 0;
    {
      std::unique_lock lock(guard_);
      changed_.wait(lock, [&] { return quit_ || generation_ > seen; });
      if (quit_) return;
      seen = generation_;
      file = job_->File;
      windows = job_->Scan.Starts.size() - 1;
      try {
        reader = std::make_unique<WindowReader>(job_->Keys, job_->Search, job_->Scan);
      } catch (...) {
        // No memory for the copies: the scan meets the failure at this
        // helper's first window, before any later one.
        FailFirstWindow(h, std::current_exception());
      }
    }
    if (reader) ReadWindows(h, *file, *reader, windows);
    {
      // Counted down even when no reader could be made, or End would wait forever.
      std::lock_guard lock(guard_);
      --busy_;
    }
    changed_.notify_all();
  }
}

void WindowHelpers::FailFirstWindow(unsigned h, std::exception_ptr failure) {
  Lane& lane = lanes_[h];
  {
    std::lock_guard lock(lane.Guard);
    lane.Slots[0] = WindowFindings{};
    lane.Slots[0].Failure = failure;
    lane.Read = 1;
  }
  lane.Changed.notify_all();
}

void WindowHelpers::ReadWindows(unsigned h, platform::InputFile& file, WindowReader& reader,
                                std::uint64_t windows) {
  Lane& lane = lanes_[h];
  for (std::uint64_t turn = 0;; ++turn) {
    std::uint64_t window = h + turn * lanes_.size();
    if (window >= windows) return;
    {
      std::unique_lock lock(lane.Guard);
      // Turn 4 would reuse slot 0, so it waits until Applied is 1.
      lane.Changed.wait(lock, [&] { return ending_ || turn < lane.Applied + DEPTH; });
      if (ending_) return;
    }
    // The slot is the helper's alone until it counts it read.
    reader.Read(file, window, lane.Slots[turn % DEPTH]);
    {
      std::lock_guard lock(lane.Guard);
      lane.Read = turn + 1;
    }
    lane.Changed.notify_all();
  }
}

}  // namespace zorvand::log
