// morvcsv's readers of .ods, .fods and .xlsx on files from outside. Byte 0
// (input_layout.h) says what the rest is: a workbook of two tables drawn
// from it and written as LibreOffice writes one, whose table must read as
// its cells show (the first that is not hidden, or the one --table names);
// zip members as they come; or a file as it comes. Whatever is read must be
// the rows an import of a CSV of the same cells takes, label for label and
// refusal for refusal, or refused in one line of text (table_check.h);
// never a crash, a hang or memory without bound.
#include "fuzz/harness.h"
#include "fuzz/input_layout.h"
#include "fuzz/office_model.h"
#include "fuzz/table_check.h"
#include "tools/csv/input_kind.h"

namespace morv {
namespace {

std::vector<ZipMember> Members(std::string_view bytes) {
  const auto take = [&bytes] {
    const std::size_t end = std::min(bytes.find('\0'), bytes.size());
    std::string part(bytes.substr(0, end));
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    return part;
  };
  std::vector<ZipMember> members;
  while (!bytes.empty() && members.size() < 20) {
    std::string name = take();
    members.push_back({std::move(name), take()});
  }
  return members;
}

std::string TableAsked(uint8_t flags) {
  switch (flags & kSheetTable) {
    case 4: return "ZWEITE";
    case 8: return "Dritte";
    default: return "";
  }
}

}  // namespace
}  // namespace morv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace morv;
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const std::string_view rest = Bytes(data + 1, size - 1);
  const ReadOptions options{TableAsked(flags)};
  const uint8_t input = flags & kSheetInput;
  if (input == kOdsModel || input == kXlsxModel) {
    Draw draw(data + 1, size - 1);
    model::Table first = model::DrawTable(draw, "Erste"), second = model::DrawTable(draw, "Zweite");
    first.hidden = flags & kFirstHidden;
    const std::string file = ZipOf(input == kOdsModel ? model::OdsMembers(first, second)
                                                      : model::XlsxMembers(first, second), !(flags & kDeflated));
    const Sniffed kind = SniffInput(file, false);
    Expect(kind.kind == (input == kOdsModel ? InputKind::kOds : InputKind::kXlsx));
    const TableRead read = ReadTableOf(kind.kind, file, options, "");
    Expect(SoundRead(read));
    if ((flags & kSheetTable) == 8) {
      Expect(read.refusal == "no table \"Dritte\" (--table NAME chooses one: \"Erste\", \"Zweite\")");
    } else {
      const bool second_asked = (flags & kSheetTable) == 4 || first.hidden;
      Expect(read.refusal.empty() && SameRows(read.table, model::Expected(second_asked ? second : first)));
    }
    return 0;
  }
  const std::string file = input == kZipMembers ? ZipOf(Members(rest), !(flags & kDeflated)) : std::string(rest);
  const Sniffed kind = SniffInput(file, false);
  if (kind.kind == InputKind::kOds || kind.kind == InputKind::kFlatOds || kind.kind == InputKind::kXlsx)
    Expect(SoundRead(ReadTableOf(kind.kind, file, options, "")));
  else if (kind.kind == InputKind::kNotRead)
    Expect(ShowableLine(kind.what) && ShowableLine(kind.advice));
  return 0;
}
