// Writes a large synthetic BBS system log to standard output, for timing the
// log scan: callers coming on line and going off line, door entries in the
// forms the BBS and the door kits write them, returns from doors, other
// entries and short lines, one day after another up to a given last day.
// The same arguments always give the same bytes.
//
//   make_log opus|frontdoor MEGABYTES KEYS_FILE LAST_DAY [DAYS [SEED]]
//
// KEYS_FILE holds one door key per line (the DOORLOG values); LAST_DAY is
// YYYY-MM-DD; DAYS (default 3650) is how many days the log covers; SEED
// (default 20261219) chooses the calls, so that the logs of several nodes
// differ. The
// number of calls per day is chosen so that the log has about MEGABYTES.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench/log_writer.h"

namespace {

using namespace zorvand::bench;

std::vector<std::string> ReadKeys(const char* path) {
  std::ifstream in(path);
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) keys.push_back(line);
  }
  return keys;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: make_log opus|frontdoor MEGABYTES KEYS_FILE YYYY-MM-DD [DAYS [SEED]]\n");
    return 2;
  }
  bool opus = std::string_view(argv[1]) == "opus";
  double megabytes = std::atof(argv[2]);
  std::vector<std::string> keys = ReadKeys(argv[3]);
  int y, m, d;
  if (keys.empty() || std::sscanf(argv[4], "%d-%d-%d", &y, &m, &d) != 3) {
    std::fprintf(stderr, "make_log: no door keys, or a last day that is not YYYY-MM-DD\n");
    return 2;
  }
  long days = argc > 5 ? std::atol(argv[5]) : 3650;
  long lastDay = DaysFromCivil(y, m, d);

  // The size of an average call, from a sample written nowhere.
  Random sampleRandom(1);
  Output sample(Output::Mode::Count);
  LogWriter sampler(opus, keys, sample, sampleRandom);
  for (int i = 0; i < 2000; ++i) sampler.Call({2026, 12, 19, 6}, 0);
  double callBytes = static_cast<double>(sample.Written()) / 2000;
  double target = megabytes * 1024 * 1024 * 1.01;
  int callsPerDay = static_cast<int>(target / days / callBytes) + 1;

  Random random(argc > 6 ? std::strtoull(argv[6], nullptr, 10) : 20261219);
  Output out(Output::Mode::Write);
  LogWriter writer(opus, keys, out, random);
  for (long z = lastDay - days + 1; z <= lastDay; ++z) {
    Day day;
    CivilFromDays(z, day.Year, day.Month, day.DayOfMonth);
    day.Weekday = static_cast<int>(((z % 7) + 7) % 7);
    WriteDay(writer, day, opus, callsPerDay);
  }
  return 0;
}
