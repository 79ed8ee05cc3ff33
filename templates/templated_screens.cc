// The templates of the option file: found, read, checked, and used.
#include "templates/templated_screens.h"

#include <utility>

#include "core/sysop_file.h"
#include "templates/template_reader.h"
#include "templates/template_writer.h"

namespace zorvand::templates {
namespace {

// Whether the run writes the bulletin: one of the history only with it on.
bool Written(const screens::Bulletin& bulletin, const core::RunSettings& settings) {
  // The one rule for both callers: LoadTemplates skips a template by it, CheckTemplates reports
  // one.
  return bulletin.List.Of == report::Span::SinceCounting || settings.HistoryOn;
}

// The template of one TEMPLATE line, or the refusal: on the console the
// path and what is wrong, on standard error the host path besides.
core::Outcome ReadOne(const core::TemplateSetting& setting, const screens::Bulletin& bulletin,
                      const core::RunSettings& settings, platform::Platform& os, Template& look) {
  const std::string path(setting.Path.View());
  auto refusal = [&](const std::string& where, const std::string& what) {
    return core::Refusal{"Error in template " + path + where + ": " + what,
                         "cannot use the template " + core::PlaceOn(os, path) + " of " +
                             std::string(bulletin.FileName) + where + ": " + what};
  };
  core::SysopFile file = core::ReadSysopFile(os, path, MAX_TEMPLATE_BYTES);
  // Tested before Problem alone, because a read error comes with a Problem too; the other way
  // round, the words for the I/O error would never be used.
  if (file.Error) {
    return core::Refusal{"Error in template " + path + ": " + *file.Problem,
                         core::CannotWhy("read the template of " + std::string(bulletin.FileName),
                                         path, *file.Error)};
  }
  // The file was read without an I/O error but cannot be used as it is; no line number applies.
  if (file.Problem) return refusal("", *file.Problem);
  ReadTemplateResult read =
      ReadTemplate(file.Bytes, TemplateFor{bulletin.List, settings.CallersColumn});
  if (read.Error) return refusal(" line " + std::to_string(read.Error->Line), read.Error->What);
  // look is set only here, so a refusal leaves the caller's template as it was.
  look = std::move(read.Read);
  // An empty outcome is success, which both callers test with !read.
  return {};
}

}  // namespace

std::string TemplatedScreens::Compose(const screens::Bulletin& bulletin,
                                      screens::ScreenVariant variant,
                                      const screens::ScreenContext& context,
                                      const report::Report& report,
                                      const report::RankedList& list) const {
  // Found by the file name, the same key Use stores under; a bulletin not in the map goes to the
  // base class.
  auto look = looks_.find(bulletin.FileName);
  if (look == looks_.end())
    return ScreenComposer::Compose(bulletin, variant, context, report, list);
  return WriteTemplate(look->second, variant, context, report, list);
}

void TemplatedScreens::Use(const screens::Bulletin& bulletin, Template look) {
  // The map keeps a view of the file name and no copy, so its characters must outlive this object.
  // A second template for the same bulletin replaces the first.
  looks_[bulletin.FileName] = std::move(look);
}

bool TemplatedScreens::Has(const screens::Bulletin& bulletin) const {
  return looks_.contains(bulletin.FileName);
}

core::Outcome LoadTemplates(const core::RunSettings& settings, platform::Platform& os,
                            TemplatedScreens& screens) {
  for (const core::TemplateSetting& setting : settings.Templates) {
    const screens::Bulletin* bulletin = screens::BulletinNamed(setting.Bulletin.View());
    // Skipped before the file is touched, so a missing or faulty template of the history does not
    // stop a run that has the history off.
    if (!bulletin || !Written(*bulletin, settings)) continue;
    Template look;
    // Templates taken in before a refusal stay in screens, so the outcome must be checked before
    // screens is used.
    if (core::Outcome read = ReadOne(setting, *bulletin, settings, os, look); !read) return read;
    screens.Use(*bulletin, std::move(look));
  }
  return {};
}

std::vector<std::string> CheckTemplates(const core::RunSettings& settings, platform::Platform& os) {
  std::vector<std::string> findings;
  // Goes on after a finding, where LoadTemplates stops at the first refusal, so one check covers
  // all the lines.
  for (const core::TemplateSetting& setting : settings.Templates) {
    const std::string line =
        "TEMPLATE " + std::string(setting.Bulletin.View()) + " " + std::string(setting.Path.View());
    const screens::Bulletin* bulletin = screens::BulletinNamed(setting.Bulletin.View());
    // Has to come first: the steps below dereference the bulletin.
    if (!bulletin) {
      findings.push_back(line + ": " + std::string(setting.Bulletin.View()) +
                         " is no bulletin, so the line is passed over: write ZORVAND, ZORVIST, "
                         "ZORVWEEK, ZORVMNTH or ZORVTIME");
      continue;
    }
    // Filled only to prove that the template reads, then dropped.
    Template look;
    // Read even when the history is off. A line gets one finding at most, and a template that
    // cannot be used comes before one that is merely not used.
    if (core::Outcome read = ReadOne(setting, *bulletin, settings, os, look); !read) {
      findings.push_back(read.Refused().Words +
                         ": every run refuses with it; correct the template, or remove the line");
    } else if (!Written(*bulletin, settings)) {
      findings.push_back(line + ": " + std::string(bulletin->FileName) +
                         " is a bulletin of the history, which only HISTORY YES writes, so the "
                         "template is not used: add HISTORY YES, or remove the line");
    }
  }
  return findings;
}

}  // namespace zorvand::templates
