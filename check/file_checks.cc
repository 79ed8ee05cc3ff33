// The checks of the option file, of CONFIG.RA and of every file a run
// reads or writes: whether each can be read where it is looked for, and
// whether the directory of each that a run writes can be written.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_bbs.h"
#include "core/bbs_config.h"
#include "core/run_logs.h"
#include "core/state_file.h"
#include "core/text_utils.h"
#include "history/history_file.h"
#include "log/log_survey.h"
#include "screens/bulletins.h"
#include "store/stats_files.h"
#include "web/web_page.h"

namespace zorvand::check {
namespace {

using platform::IoError;

// One file of a run: where it is, what it is for a person, and what to
// change when it cannot be read.
struct RunFile {
  std::string Path;
  std::string_view What;
  std::string_view Advice;  // when it cannot be read
  bool Read = true;
  bool Written = false;
  bool MayBeMissing = false;  // a run starts it when it is not there
};

constexpr std::string_view FOLDER_ADVICE = "let the user zorvand runs as write there";

std::vector<RunFile> FilesOfARun(const CheckContext& context) {
  const core::RunState& state = *context.State;
  std::vector<RunFile> files = {
      {std::string(core::OPTION_FILE_NAME), "the option file",
       "create it, or run zorvand in the directory that holds it"},
  };
  files.push_back({std::string(core::BbsConfigPath(state.Settings).View()), "the BBS configuration",
                   "correct SYSTEMPATH, or the drive variable of its drive"});
  for (std::string_view stats : store::STATS_FILES) {
    files.push_back({std::string(stats), "a statistics file",
                     "the first time, run zorvand /I; later, put back a backup", true, true});
  }
  if (state.Settings.HistoryOn) {
    files.push_back(
        {std::string(history::HISTORY_FILE), "the history", "make it readable", true, true, true});
  }
  files.push_back({std::string(store::STATS_COMMIT_RECORD), "the commit record", "", false, true});
  files.push_back({std::string(core::STATE_FILE), "the state file",
                   "delete it: the next run reads every log whole", true, true, true});
  for (std::string_view log : core::RunLogs(state.Settings)) {
    files.push_back({std::string(log), "a log",
                     "correct LOGFILE or the NODELOG line, or the drive variable of its drive"});
  }
  if (context.BbsRead) {
    // As the run writes them, the history's only with the history on.
    for (const screens::Bulletin& bulletin : screens::Bulletins()) {
      if (bulletin.List.Of != report::Span::SinceCounting && !state.Settings.HistoryOn) continue;
      for (screens::ScreenVariant variant :
           {screens::ScreenVariant::Ansi, screens::ScreenVariant::Plain}) {
        core::PathText path = screens::ScreenPath(state.Bbs.TextFilesPath, bulletin, variant);
        files.push_back(
            {std::string(core::UpperCase(path.View()).View()), "a bulletin", "", false, true});
      }
    }
  }
  if (!state.Settings.HtmlPath.Empty()) {
    files.push_back(
        {std::string(web::WebPagePath(state.Settings).View()), "the web page", "", false, true});
  }
  return files;
}

// Why the file cannot be read, or nothing: a missing file gives the
// error that says where it was looked for.
std::optional<IoError> WhyNotReadable(platform::Platform& os, std::string_view path) {
  std::optional<IoError> missing;
  try {
    if (platform::TryOpen(os, path, missing)) return std::nullopt;
  } catch (const IoError& error) {
    return error;
  }
  return missing;
}

std::string Place(const CheckContext& context, std::string_view path) {
  return platform::PlaceOf(path, context.Os.HostPathOf(path));
}

// "(reason)", or the error described where it is of another path.
std::string Because(std::string_view path, const IoError& error) {
  std::string because(1, '(');
  because.append(error.Path() == path && !error.Reason().empty() ? error.Reason()
                                                                 : error.Described());
  because.push_back(')');
  return because;
}

// The directory of a path, to tell the files of one from another's.
std::string DirectoryOf(std::string_view path) {
  std::size_t end = path.find_last_of("\\/");
  return std::string(end == std::string_view::npos ? std::string_view() : path.substr(0, end));
}

}  // namespace

void CheckOptionFile(CheckContext& context, CheckReport& report) {
  std::unique_ptr<platform::InputFile> file;
  try {
    file = platform::TryOpen(context.Os, core::OPTION_FILE_NAME);
  } catch (const IoError&) {
  }
  if (!file) return;  // its finding is among the files'
  core::ReadOptionFile(*context.State, *file, &context.OptionFindings);
  context.OptionsRead = true;
  for (const core::OptionFinding& finding : context.OptionFindings) {
    report.Find(std::string(core::OPTION_FILE_NAME) + " line " + std::to_string(finding.Line) +
                ": " + finding.Text);
  }
}

void CheckBbsConfig(CheckContext& context, CheckReport& report) {
  core::RunState& state = *context.State;
  const std::string path(core::BbsConfigPath(state.Settings).View());
  report.Section("CONFIG.RA, " + Place(context, path) +
                 (context.OptionsRead ? "" : " (SYSTEMPATH as without an option file)"));
  if (WhyNotReadable(context.Os, path)) {
    report.Line("not read: see the files below");
    return;
  }
  try {
    (void)core::ReadBbsConfig(state, context.Os);
  } catch (const IoError& error) {
    report.Line("not read: " + error.Described());
    report.Find(Place(context, path) + " cannot be read as the BBS configuration " +
                Because(path, error) +
                ": SYSTEMPATH names another file, or the file is damaged; mend it with the BBS's "
                "configuration program");
    return;
  }
  context.BbsRead = true;
  const core::BbsConfig& bbs = state.Bbs;
  report.Line("system name: " + Shown(bbs.BbsSystemName.View()));
  report.Line("sysop: " + Shown(bbs.BbsSysopName.View()));
  report.Line("text files (the bulletins): " + Shown(bbs.TextFilesPath.View()));
  std::string style = log::IsKnownStyle(bbs.LogFormat)
                          ? std::string(log::StyleName(bbs.LogFormat))
                          : "none that zorvand knows, so no line of a log is read";
  report.Line("log style: " + style + " (" + std::to_string(bbs.LogFormat) + ")");
  report.Line(std::string("the sysop left off the users lists: ") +
              (bbs.ExcludeSysop == 1 ? "yes" : "no") + " (" + std::to_string(bbs.ExcludeSysop) +
              ")");
}

void CheckFiles(CheckContext& context, CheckReport& report) {
  report.Section("Files a run reads and writes");
  // A directory that cannot be written is one finding, however many files
  // a run writes there.
  std::vector<std::string> unwritable;
  for (const RunFile& file : FilesOfARun(context)) {
    std::string line = Place(context, file.Path) + ", " + std::string(file.What) + ":";
    std::optional<IoError> notRead;
    if (file.Read) {
      notRead = WhyNotReadable(context.Os, file.Path);
      bool missing = notRead && (notRead->Code() == platform::DOS_FILE_NOT_FOUND ||
                                 notRead->Code() == platform::DOS_PATH_NOT_FOUND);
      if (!notRead) {
        line += " can be read;";
      } else if (missing && file.MayBeMissing) {
        line += " not there yet, the next run starts it;";
        notRead.reset();
      } else {
        line += " cannot be read " + Because(file.Path, *notRead) + ";";
        context.Unreadable.push_back(file.Path);
        report.Find(Place(context, file.Path) + " cannot be read " + Because(file.Path, *notRead) +
                    ": " + std::string(file.Advice));
      }
    }
    if (file.Written) {
      std::optional<IoError> notWritten = context.Os.WhyNotWritable(file.Path);
      if (!notWritten) {
        line += " its directory can be written;";
      } else {
        line += " its directory cannot be written " + Because(file.Path, *notWritten) + ";";
        std::string directory = DirectoryOf(file.Path);
        if (std::find(unwritable.begin(), unwritable.end(), directory) == unwritable.end()) {
          unwritable.push_back(directory);
          report.Find("the directory of " + Place(context, file.Path) + " cannot be written " +
                      Because(file.Path, *notWritten) + ": " + std::string(FOLDER_ADVICE));
        }
      }
    }
    line.pop_back();
    report.Line(line);
  }
}

}  // namespace zorvand::check
