/*
 * Reads template files and paper-sizes.xml through XML handlers that follow the nesting depth. In
 * a template file, a template's start opens a fresh entry, its label and the label's children fill
 * it, and its end checks the entry with SheetFault and hands it to the visitor. Trouble with one
 * template is kept as the entry's refusal, so the reading goes on to the next. A wrong root, or a
 * visitor that has had enough, stops the stream, and flags in the reader tell ReadTemplateFile
 * which of these it was.
 */
#include "common/sheets/template_file.h"

#include <algorithm>
#include <optional>

#include "common/sheets/sheet_fault.h"
#include "common/sheets/sheet_lengths.h"
#include "common/sheets/sheet_names.h"
#include "common/xml/xml_reader.h"

namespace morv {
namespace {

// A count above this is no sheet's (and would make a sheet of too many cells).
constexpr int kLargestCount = kMostCells;

bool SameId(std::string_view a, std::string_view b) { return FoldedName(a) == FoldedName(b); }

// What a template's attributes give, or the first reason they cannot be used.
class Figures {
 public:
  // Holds references alone, so it is made on the spot for one element's attributes. All those made
  // for one template share the entry's refusal.
  Figures(const XmlAttributes& attributes, std::string& refusal) : attributes_(attributes), refusal_(refusal) {}

  // `fallback` when the attribute is missing; without one, a missing
  // attribute is a refusal.
  double Length(std::string_view name, std::optional<double> fallback = std::nullopt) {
    // After a refusal the result is 0, and the caller reads on without checking; the refusal keeps
    // the entry from being used as a sheet.
    const XmlAttribute* a = attributes_.Find(name);
    double points = 0;
    if (!a) {
      if (fallback) return *fallback;
      Refuse("it gives no " + std::string(name));
    } else if (!ParseLength(a->value, points)) {
      Refuse(std::string(name) + " \"" + TidyName(a->value) + "\" is no length");
    }
    return points;
  }
  // Gives 1 to kLargestCount, or 0 after a refusal, since ParseCount leaves `count` alone when it
  // fails.
  int Count(std::string_view name) {
    const XmlAttribute* a = attributes_.Find(name);
    int count = 0;
    if (!a)
      Refuse("it gives no " + std::string(name));
    else if (!ParseCount(a->value, kLargestCount, count) || count < 1)
      Refuse(std::string(name) + " \"" + TidyName(a->value) + "\" is no count of 1 to " +
             std::to_string(kLargestCount));
    return count;
  }
  void Refuse(const std::string& why) {
    // The first reason wins, so later troubles that merely follow from it do not hide it.
    if (refusal_.empty()) refusal_ = why;
  }

 private:
  const XmlAttributes& attributes_;
  std::string& refusal_;
};

// Elements count at a fixed depth: the root at 1, templates at 2, labels at 3, layouts and margins
// at 4. Elements elsewhere, or with other names, are passed over.
class TemplateReader : public XmlHandler {
 public:
  TemplateReader(const std::vector<PaperSize>& papers, const std::function<bool(TemplateEntry&)>& visit)
      : papers_(papers), visit_(visit) {}
  // The stream is built from the reader, so the reader learns of it afterwards. This must come
  // before the first Feed, as Start and EndTemplate use the pointer to stop the stream.
  void Attach(XmlStream& stream) { stream_ = &stream; }
  bool other_document() const { return other_document_; }
  bool visitor_ended() const { return visitor_ended_; }

  void Start(const XmlName& name, const XmlAttributes& attributes) override {
    ++depth_;
    if (depth_ == 1 && !name.Is("Glabels-templates")) {
      other_document_ = true;
      stream_->Stop("its root is <" + TidyName(name.local) + ">, not <Glabels-templates>");
    } else if (depth_ == 2 && name.Is("Template")) {
      StartTemplate(attributes);
    } else if (depth_ == 3 && in_template_ && name.local.starts_with("Label-")) {
      StartLabel(name.local, attributes);
    } else if (depth_ == 4 && in_label_ && name.Is("Layout")) {
      Figures f(attributes, entry_.refusal);
      SheetLayout l;
      l.across = f.Count("nx");
      l.down = f.Count("ny");
      l.x0 = f.Length("x0", 0);
      l.y0 = f.Length("y0", 0);
      l.dx = f.Length("dx", 0);
      l.dy = f.Length("dy", 0);
      entry_.sheet.layouts.push_back(l);
    } else if (depth_ == 4 && in_label_ && name.Is("Markup-margin")) {
      // Of several, the widest: the label keeps clear of each.
      Figures f(attributes, entry_.refusal);
      entry_.sheet.markup_margin = std::max(entry_.sheet.markup_margin, f.Length("size"));
    }
  }

  void End(const XmlName&) override {
    // The depth is lowered last, so an element has the same number here as it had in Start.
    if (depth_ == 3) in_label_ = false;
    if (depth_ == 2 && in_template_) {
      in_template_ = false;
      EndTemplate();
    }
    --depth_;
  }

 private:
  void StartTemplate(const XmlAttributes& attributes) {
    in_template_ = true;
    labels_ = 0;
    // Starting afresh keeps a margin, layout or refusal of the template before from leaking into
    // this one.
    entry_ = TemplateEntry{};
    SheetTemplate& s = entry_.sheet;
    s.brand = TidyName(attributes.Get("brand"));
    s.part = TidyName(attributes.Get("part"));
    entry_.equivalent = TidyName(attributes.Get("equiv"));
    // An equivalent carries just its name and the part it points to. StartLabel leaves it alone as
    // well, so in_label_ stays false and its layouts are not read.
    if (!entry_.equivalent.empty()) return;
    s.description = TidyName(attributes.Get("description", attributes.Get("_description")));
    Figures f(attributes, entry_.refusal);
    const XmlAttribute* size = attributes.Find("size");
    // A template without a size but with a width is taken as giving its own paper, as if it said
    // "Other".
    if ((size && SameId(size->value, "Other")) || (!size && attributes.Find("width"))) {
      s.paper = "Other";
      s.paper_width = f.Length("width");
      s.paper_height = f.Length("height");
    } else if (!size) {
      f.Refuse("it names no paper size");
    } else {
      s.paper = TidyName(size->value);
      auto paper = std::find_if(papers_.begin(), papers_.end(), [&](const PaperSize& p) { return SameId(p.id, s.paper); });
      if (paper == papers_.end()) {
        f.Refuse("its paper \"" + s.paper + "\" is not among the paper sizes" +
                 (papers_.empty() ? " (no paper-sizes.xml: the package glabels-data brings it)" : ""));
      } else {
        s.paper_width = paper->width;
        s.paper_height = paper->height;
      }
    }
  }

  void StartLabel(std::string_view kind, const XmlAttributes& attributes) {
    if (!entry_.equivalent.empty()) return;
    Figures f(attributes, entry_.refusal);
    // Returning before in_label_ is set keeps a second label's layouts and margins out of the
    // first one's sheet.
    if (++labels_ > 1) return f.Refuse("it holds labels of more than one size");
    in_label_ = true;
    SheetTemplate& s = entry_.sheet;
    if (kind == "Label-rectangle") {
      s.shape = LabelShape::kRectangle;
      s.label_width = f.Length("width");
      s.label_height = f.Length("height");
      // At most half the shorter side: a 100 by 40 label with round 30 gets 20. The inner max
      // keeps the upper bound from falling below 0 for a negative size, which std::clamp does not
      // allow.
      s.corner_radius = std::clamp(f.Length("round", 0), 0.0, std::max(0.0, std::min(s.label_width, s.label_height) / 2));
    } else if (kind == "Label-round") {
      s.shape = LabelShape::kRound;
      // The file gives a radius, the sheet holds outline sizes: radius 20 makes a label 40 by 40.
      s.label_width = s.label_height = 2 * f.Length("radius");
    } else if (kind == "Label-ellipse") {
      s.shape = LabelShape::kEllipse;
      s.label_width = f.Length("width");
      s.label_height = f.Length("height");
    } else if (kind == "Label-cd") {
      f.Refuse("it is a CD label, with a hole in the middle: labels go only on rectangular, round and elliptical ones");
    } else {
      f.Refuse("its label is of a kind not known here (<" + TidyName(kind) + ">)");
    }
  }

  void EndTemplate() {
    // Without a name it cannot be asked for.
    if (entry_.sheet.brand.empty() || entry_.sheet.part.empty()) return;
    // Equivalents have no figures to check. For the others SheetFault runs last, and just on
    // entries with no refusal, so its words do not replace a more exact reason.
    if (entry_.equivalent.empty()) {
      if (entry_.refusal.empty() && labels_ == 0) entry_.refusal = "it holds no label";
      if (entry_.refusal.empty()) entry_.refusal = SheetFault(entry_.sheet);
    }
    // Refused entries are visited too, with their reason. The visitor may change the entry or move
    // from it, since the next template begins with a new one.
    if (!visit_(entry_)) {
      visitor_ended_ = true;
      stream_->Stop("");
    }
  }

  // Both are references to the caller's objects, which must outlive the reader.
  const std::vector<PaperSize>& papers_;
  const std::function<bool(TemplateEntry&)>& visit_;
  XmlStream* stream_ = nullptr;
  int depth_ = 0, labels_ = 0;
  bool in_template_ = false, in_label_ = false, other_document_ = false, visitor_ended_ = false;
  TemplateEntry entry_;
};

class PaperReader : public XmlHandler {
 public:
  explicit PaperReader(std::vector<PaperSize>& sizes) : sizes_(sizes) {}
  void Start(const XmlName& name, const XmlAttributes& attributes) override {
    ++depth_;
    // Settled once at the root and kept, so it can be asked for after the reading. Under another
    // root the elements are walked through but none is taken.
    if (depth_ == 1) root_ = name.Is("Glabels-paper-sizes");
    if (depth_ != 2 || !root_ || !name.Is("Paper-size")) return;
    PaperSize p{std::string(attributes.Get("id")), 0, 0};
    // An entry without an id or with an unreadable length is skipped and the rest still count. An
    // empty width passes as 0, which SheetFault later refuses as paper with no size.
    if (!p.id.empty() && ParseLength(attributes.Get("width"), p.width) &&
        ParseLength(attributes.Get("height"), p.height))
      sizes_.push_back(p);
  }
  void End(const XmlName&) override { --depth_; }
  bool root() const { return root_; }

 private:
  std::vector<PaperSize>& sizes_;
  int depth_ = 0;
  bool root_ = false;
};

}  // namespace

bool ReadPaperSizes(std::string_view bytes, std::vector<PaperSize>& sizes, std::string& why) {
  PaperReader reader(sizes);
  // Sizes are added as they are met, so `sizes` can hold some even when this fails.
  if (!ReadXml(bytes, reader, why)) return false;
  if (!reader.root()) why = "its root is not <Glabels-paper-sizes>";
  return reader.root();
}

TemplateFileKind ReadTemplateFile(std::string_view bytes, const std::vector<PaperSize>& papers,
                                  const std::function<bool(TemplateEntry&)>& visit, std::string& why) {
  TemplateReader reader(papers, visit);
  XmlStream stream(reader);
  reader.Attach(stream);
  // Stopping at the visitor's wish counts as success, so `why` is left untouched then. The flag is
  // needed because Feed's result alone would not tell that stop from a broken file.
  if (stream.Feed(bytes, true) || reader.visitor_ended()) return TemplateFileKind::kTemplates;
  why = stream.Error();
  return reader.other_document() ? TemplateFileKind::kOther : TemplateFileKind::kBroken;
}

}  // namespace morv
