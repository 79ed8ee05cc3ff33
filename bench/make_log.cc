// Writes a large synthetic BBS system log to standard output, for timing the
// log scan: callers coming on line and going off line, door entries in the
// forms the BBS and the door kits write them, returns from doors, other
// entries and short lines, one day after another up to a given last day.
// The same arguments always give the same bytes.
//
//   make_log opus|frontdoor MEGABYTES KEYS_FILE LAST_DAY [DAYS]
//
// KEYS_FILE holds one door key per line (the DOORLOG values); LAST_DAY is
// YYYY-MM-DD; DAYS (default 3650) is how many days the log covers. The
// number of calls per day is chosen so that the log has about MEGABYTES.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view MONTHS[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view WEEKDAYS[] = {"Thu", "Fri", "Sat", "Sun", "Mon", "Tue", "Wed"};
constexpr std::string_view FIRST_NAMES[] = {"Ann",   "Bob",  "Carol", "Dave", "Fiona", "Hank",
                                            "Irene", "Jack", "Karen", "Leo",  "Maria", "Nick",
                                            "Olga",  "Pete", "Quinn", "Rosa", "Sam",   "Tina",
                                            "Umar",  "Vera", "Walt",  "Xena", "Yuri",  "Zoe"};
constexpr std::string_view LAST_NAMES[] = {
    "Walker", "Martin", "Dunn",  "O'Brien", "McKay",  "Scorpio", "Novak",  "Berg",     "Castro",
    "Dahl",   "Evans",  "Fox",   "Garcia",  "Hughes", "Ito",     "Jensen", "Kowalski", "Lund",
    "Moreau", "Nagy",   "Olsen", "Price",   "Quist",  "Reyes",   "Smith"};
constexpr std::string_view CITIES[] = {"Springfield", "Shelbyville", "North Haverbrook",
                                       "Ogdenville",  "Brockway",    "Cypress Creek"};
constexpr std::string_view OTHER_ENTRIES[] = {
    "Read 12 messages in area 3", "Downloaded NODELIST.ZIP (214k)",
    "Uploaded TOOLS.ZIP",         "Paged the sysop",
    "Changed the password",       "Entered message area 7",
    "Time limit warning sent",    "Read the bulletin NEWS"};

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {  // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// Days since 1970-01-01 of a civil date, and back.
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  long era = (y >= 0 ? y : y - 399) / 400;
  long yoe = y - era * 400;
  long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  long era = (z >= 0 ? z : z - 146096) / 146097;
  long doe = z - era * 146097;
  long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Collects output and writes it to standard output in large blocks; or only
// counts it, to estimate the size of a call.
class Output {
 public:
  explicit Output(bool counting) : counting_(counting) { buffer_.reserve(BLOCK + 512); }
  ~Output() { Flush(); }

  void Put(std::string_view text) { buffer_.append(text); }
  void Put(char c) { buffer_.push_back(c); }
  void Two(int value) {
    buffer_.push_back(static_cast<char>('0' + value / 10 % 10));
    buffer_.push_back(static_cast<char>('0' + value % 10));
  }
  void Number(long value) { buffer_.append(std::to_string(value)); }
  void EndLine() {
    buffer_.append("\r\n");
    if (buffer_.size() >= BLOCK) Flush();
  }
  std::uint64_t Written() const { return written_ + buffer_.size(); }

 private:
  static constexpr std::size_t BLOCK = 1 << 20;

  void Flush() {
    if (!counting_) {
      std::size_t done = 0;
      while (done < buffer_.size()) {
        ssize_t put = write(STDOUT_FILENO, buffer_.data() + done, buffer_.size() - done);
        if (put <= 0) std::exit(1);
        done += static_cast<std::size_t>(put);
      }
    }
    written_ += buffer_.size();
    buffer_.clear();
  }

  bool counting_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

struct Day {
  int Year, Month, DayOfMonth, Weekday;
};

class LogWriter {
 public:
  LogWriter(bool opus, const std::vector<std::string>& keys, Output& out, Random& random)
      : opus_(opus), keys_(keys), out_(out), random_(random) {}

  void DateHeader(const Day& day, int line) {
    out_.EndLine();  // a blank line before each header, as the BBS writes it
    out_.Put("----------  ");
    out_.Put(WEEKDAYS[day.Weekday]);
    out_.Put(' ');
    out_.Two(day.DayOfMonth);
    out_.Put(' ');
    out_.Put(MONTHS[day.Month - 1]);
    out_.Put(' ');
    out_.Two(day.Year % 100);
    out_.Put(", RA 2.02 line #");
    out_.Number(line);
    out_.EndLine();
  }

  // One call from its on-line line to its off-line line, starting at
  // second `start` of the day.
  void Call(const Day& day, int start) {
    second_ = start;
    std::string name = std::string(FIRST_NAMES[random_.Below(std::size(FIRST_NAMES))]) + " " +
                       std::string(LAST_NAMES[random_.Below(std::size(LAST_NAMES))]);
    int node = 1 + random_.Below(4);
    Entry(day, '>', node, name + OnLineWords());
    Entry(day, ':', node, "Calling from " + std::string(CITIES[random_.Below(std::size(CITIES))]));
    int doors = random_.Below(5);
    for (int i = 0; i < doors; ++i) {
      Entry(day, '>', node, DoorEntry(node));
      Entry(day, '+', node, name + " back on-line");
      if (random_.Below(2) == 0) Entry(day, '>', node, "Logging " + name + " back on-line");
      if (random_.Below(3) == 0) Entry(day, '+', node, OTHER_ENTRIES[random_.Below(8)]);
    }
    for (int i = random_.Below(3); i > 0; --i) {
      Entry(day, '+', node, OTHER_ENTRIES[random_.Below(8)]);
    }
    if (random_.Below(8) == 0) Entry(day, '!', node, "Lost carrier");
    Entry(day, '>', node, "User off-line");
    if (random_.Below(6) == 0) out_.EndLine();  // a short line: empty
  }

 private:
  std::string OnLineWords() {
    switch (random_.Below(4)) {
      case 0:
        return " on-line at 2400 baud";
      case 1:
        return " on-line at 28800 BPS";
      case 2:
        return " on-line using telnet (203.0.113." + std::to_string(random_.Below(255)) + ")";
      default:
        return " on-line at 14400 baud";
    }
  }

  std::string DoorEntry(int node) {
    std::string key = keys_[random_.Below(static_cast<int>(keys_.size()))];
    switch (random_.Below(3)) {
      case 0:
        return "Exec door " + key + " (node " + std::to_string(node) + ")";
      case 1: {
        std::string lower = key;
        for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        return "Executing door " + lower;
      }
      default:
        return "OS shell : C:\\COMMAND.COM /C \\RA\\DOORS\\" + key + ".BAT";
    }
  }

  void Entry(const Day& day, char flag, int node, std::string_view text) {
    second_ += 5 + random_.Below(600);
    int second = second_ < 86400 ? second_ : 86399;
    out_.Put(flag);
    out_.Put(' ');
    if (opus_) {
      out_.Two(day.DayOfMonth);
      out_.Put(' ');
      out_.Put(MONTHS[day.Month - 1]);
      out_.Put(' ');
    }
    out_.Two(second / 3600);
    out_.Put(':');
    out_.Two(second / 60 % 60);
    out_.Put(':');
    out_.Two(second % 60);
    if (opus_) {
      out_.Put(node == 1 ? " RA   " : " EL0");
      if (node != 1) {
        out_.Put(static_cast<char>('0' + node));
        out_.Put(' ');
      }
    } else {
      out_.Put("  ");
    }
    out_.Put(text);
    out_.EndLine();
  }

  bool opus_;
  const std::vector<std::string>& keys_;
  Output& out_;
  Random& random_;
  int second_ = 0;
};

void WriteDay(LogWriter& writer, const Day& day, bool opus, int calls) {
  if (!opus) writer.DateHeader(day, 1);
  for (int call = 0; call < calls; ++call) {
    // Calls spread over the day; a second header when a node is restarted.
    if (!opus && call == calls / 2) writer.DateHeader(day, 2);
    writer.Call(day, static_cast<int>(static_cast<long>(call) * 80000 / calls));
  }
}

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
    std::fprintf(stderr, "usage: make_log opus|frontdoor MEGABYTES KEYS_FILE YYYY-MM-DD [DAYS]\n");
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
  Output sample(true);
  LogWriter sampler(opus, keys, sample, sampleRandom);
  for (int i = 0; i < 2000; ++i) sampler.Call({2026, 12, 19, 6}, 0);
  double callBytes = static_cast<double>(sample.Written()) / 2000;
  double target = megabytes * 1024 * 1024 * 1.01;
  int callsPerDay = static_cast<int>(target / days / callBytes) + 1;

  Random random(20261219);
  Output out(false);
  LogWriter writer(opus, keys, out, random);
  for (long z = lastDay - days + 1; z <= lastDay; ++z) {
    Day day;
    CivilFromDays(z, day.Year, day.Month, day.DayOfMonth);
    day.Weekday = static_cast<int>(((z % 7) + 7) % 7);
    WriteDay(writer, day, opus, callsPerDay);
  }
  return 0;
}
