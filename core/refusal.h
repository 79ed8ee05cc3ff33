// What a step that may refuse returns: that it went on, or its refusal,
// which the run sequence alone writes, on the console and on standard
// error (app/run_sequence.h). A step never writes its own refusal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/io_error.h"
#include "platform/platform.h"

namespace zorvand::core {

// The exit status of a refusal: the system tested the failure itself.
inline constexpr int REFUSAL_STATUS = 1;

struct Refusal {
  // The StatusLine's text, as the console has always said it.
  std::string Words;
  // The line for standard error after "ZORVAND: ", for a person who reads
  // nothing else: what went wrong, and for a file its DOS path, the host
  // path it was looked for at and the host's reason.
  std::string Why;
  int Status = REFUSAL_STATUS;
};

class [[nodiscard]] Outcome {
 public:
  // The step went on.
  Outcome() = default;
  Outcome(Refusal refusal) : refusal_(std::move(refusal)) {}

  // True when the step went on, as the steps returned true before.
  explicit operator bool() const { return !refusal_.has_value(); }
  // Only for an outcome that is a refusal.
  const Refusal& Refused() const { return *refusal_; }

 private:
  std::optional<Refusal> refusal_;
};

// "cannot DOING PATH at HOST: REASON" for an error about path itself;
// otherwise "cannot DOING PATH: " and the error described (the operation
// that failed, its path and host path, its reason).
std::string CannotWhy(std::string_view doing, std::string_view path,
                      const platform::IoError& error);

// "PATH at HOST" as the platform finds path, or the path alone where the
// host path is not known.
std::string PlaceOn(platform::Platform& os, std::string_view path);

}  // namespace zorvand::core
