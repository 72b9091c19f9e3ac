// One template file's bytes read through the XML reader: its paper sizes
// (paper-sizes.xml) or its templates (<Glabels-templates>), each made a
// SheetTemplate or refused with the reason.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheets/sheet_template.h"

namespace morv {

struct PaperSize {
  std::string id;
  double width = 0, height = 0;
};

// The paper sizes of a paper-sizes.xml; false with the reason when the
// bytes are none.
bool ReadPaperSizes(std::string_view bytes, std::vector<PaperSize>& sizes, std::string& why);

struct TemplateEntry {
  SheetTemplate sheet;     // its brand and part always; the rest unless it is an equivalent
  std::string equivalent;  // the part, of the same brand, whose template it is the same as
  std::string refusal;     // why labels cannot go on it ("it is a CD label ...")
};

enum class TemplateFileKind {
  kTemplates,  // a template file, read to its end or as far as asked
  kOther,      // well-formed, but another kind of document (paper sizes, vendors)
  kBroken,     // not well-formed XML
};

// Gives each template of the file to `visit` in the file's order; `visit`
// returns false to end the reading there. The paper sizes are those of
// paper-sizes.xml (none when it is missing). `why` says what is broken.
TemplateFileKind ReadTemplateFile(std::string_view bytes, const std::vector<PaperSize>& papers,
                                  const std::function<bool(TemplateEntry&)>& visit, std::string& why);

}  // namespace morv
