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
  return bulletin.List.Of == report::Span::SinceCounting || settings.HistoryOn;
}

// The template of one TEMPLATE line, or the refusal's text.
std::optional<std::string> ReadOne(const core::TemplateSetting& setting,
                                   const screens::Bulletin& bulletin,
                                   const core::RunSettings& settings, platform::Platform& os,
                                   Template& look) {
  const std::string path(setting.Path.View());
  core::SysopFile file = core::ReadSysopFile(os, path, MAX_TEMPLATE_BYTES);
  if (file.Problem) return "Error in template " + path + ": " + *file.Problem;
  ReadTemplateResult read =
      ReadTemplate(file.Bytes, TemplateFor{bulletin.List, settings.CallersColumn});
  if (read.Error) {
    return "Error in template " + path + " line " + std::to_string(read.Error->Line) + ": " +
           read.Error->What;
  }
  look = std::move(read.Read);
  return std::nullopt;
}

}  // namespace

std::string TemplatedScreens::Compose(const screens::Bulletin& bulletin,
                                      screens::ScreenVariant variant,
                                      const screens::ScreenContext& context,
                                      const report::Report& report,
                                      const report::RankedList& list) const {
  auto look = looks_.find(bulletin.FileName);
  if (look == looks_.end())
    return ScreenComposer::Compose(bulletin, variant, context, report, list);
  return WriteTemplate(look->second, variant, context, report, list);
}

void TemplatedScreens::Use(const screens::Bulletin& bulletin, Template look) {
  looks_[bulletin.FileName] = std::move(look);
}

bool TemplatedScreens::Has(const screens::Bulletin& bulletin) const {
  return looks_.contains(bulletin.FileName);
}

std::optional<std::string> LoadTemplates(const core::RunSettings& settings, platform::Platform& os,
                                         TemplatedScreens& screens) {
  for (const core::TemplateSetting& setting : settings.Templates) {
    const screens::Bulletin* bulletin = screens::BulletinNamed(setting.Bulletin.View());
    if (!bulletin || !Written(*bulletin, settings)) continue;
    Template look;
    if (auto refusal = ReadOne(setting, *bulletin, settings, os, look)) return refusal;
    screens.Use(*bulletin, std::move(look));
  }
  return std::nullopt;
}

std::vector<std::string> CheckTemplates(const core::RunSettings& settings, platform::Platform& os) {
  std::vector<std::string> findings;
  for (const core::TemplateSetting& setting : settings.Templates) {
    const std::string line =
        "TEMPLATE " + std::string(setting.Bulletin.View()) + " " + std::string(setting.Path.View());
    const screens::Bulletin* bulletin = screens::BulletinNamed(setting.Bulletin.View());
    if (!bulletin) {
      findings.push_back(line + ": " + std::string(setting.Bulletin.View()) +
                         " is no bulletin (ZORVAND, ZORVIST, ZORVWEEK, ZORVMNTH or ZORVTIME): "
                         "the line is passed over");
      continue;
    }
    Template look;
    if (auto refusal = ReadOne(setting, *bulletin, settings, os, look)) {
      findings.push_back(*refusal);
    } else if (!Written(*bulletin, settings)) {
      findings.push_back(line + ": " + std::string(bulletin->FileName) +
                         " is a bulletin of the history, which only HISTORY YES writes: the "
                         "template is not used");
    }
  }
  return findings;
}

}  // namespace zorvand::templates
