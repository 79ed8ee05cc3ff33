// The writer of a templated screen: a template (template.h) laid out with
// the values of the report, once as the ANSI screen and once as the plain
// one, as the classic layout of the bulletin would be.
//
// Every value is written as the classic bulletins write it: the names in
// their letter case with control bytes as spaces, the figures in the texts
// of the report (report::FigureText), and a figure of a period given a
// width as the classic column of that width writes it (the largest value
// the width holds for one too wide, screens/period_texts.h). A value is
// padded to its width with its fill, after it or, aligned right, before it;
// a longer one is whole, or cut to the width with "!". Inside @CENTER:n@
// the names of the BBS and the sysop are those of the classic header, a
// name of odd length with a space after it, and the text gets as many
// spaces before it as after it, (n - its columns) / 2 each, as the classic
// header centres its lines.
#pragma once

#include <string>

#include "report/report.h"
#include "screens/screen_context.h"
#include "screens/screen_palette.h"
#include "templates/template.h"

namespace zorvand::templates {

// The bytes of the screen in that variant: the template's ANSI codes as they
// stand on the ANSI screen and taken out of the plain one (a cursor-forward
// code ESC [ n C as its n spaces); every line that ends in the template ends
// in CR LF, and a last line without a line end is written without one.
// list is the bulletin's list in report, whose shown rows the rows blocks
// repeat.
std::string WriteTemplate(const Template& look, screens::ScreenVariant variant,
                          const screens::ScreenContext& context, const report::Report& report,
                          const report::RankedList& list);

}  // namespace zorvand::templates
