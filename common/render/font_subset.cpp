/*
 * Finds out how cairo encodes a set of characters in an embedded font, by having it draw them and
 * reading its PDF back. Drawn picks the characters in code order, DrawnByCairo shows them in that
 * order, and ShownCodes collects the codes from the page's operators. ReadFontSubset pairs the two
 * lists by position, so both must keep the same order and length. The subset keeps the parsed
 * document together with the object numbers of its fonts, which mean something only within that
 * document.
 */
#include "common/render/font_subset.h"

#include <algorithm>
#include <map>
#include <set>

#include "common/text/cp437.h"

namespace morv {
namespace {

// cairo hands over the PDF in pieces, so each is appended; `closure` is the string given when the
// surface was created.
cairo_status_t AppendTo(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// What cairo wrote for one page that shows `shown` in turn, sixteen to a
// row, all inside the page (cairo leaves out what falls off it), in one
// call: cairo draws a space only beside characters that put ink down.
std::string DrawnByCairo(const FontFace& face, const TextFont& font, const std::vector<uint8_t>& shown) {
  std::string pdf, utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    const std::string character = Cp437ToUtf8(shown[k]);
    utf8 += character;
    // Character 17 lands at x 10, y 20. Even all 256 reach only x 150, y 160, inside the 200 by
    // 200 page.
    glyphs.push_back({font.glyphs[shown[k]], 10.0 * static_cast<double>(k % 16), 10.0 + 10.0 * static_cast<double>(k / 16)});
    // Each cluster ties the UTF-8 bytes of one character to exactly one glyph, and the byte counts
    // must add up to the whole text.
    clusters.push_back({static_cast<int>(character.size()), 1});
  }
  const Cairo& c = *face.cairo;
  cairo_surface_t* surface = c.pdf_surface_create_for_stream(AppendTo, &pdf, 200, 200);
  // PDF 1.4 knows no object streams or cross-reference streams; those came with 1.5.
  c.pdf_surface_restrict_to_version(surface, CAIRO_PDF_VERSION_1_4);
  cairo_t* cr = c.create(surface);
  c.set_font_face(cr, face.face);
  c.set_font_size(cr, 10);
  c.show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                     clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  c.show_page(cr);
  c.destroy(cr);
  // Finishing writes the rest of the PDF through AppendTo, so the status is asked for only
  // afterwards, and `pdf` is complete only then.
  c.surface_finish(surface);
  const bool ok = c.surface_status(surface) == CAIRO_STATUS_SUCCESS;
  c.surface_destroy(surface);
  return ok ? pdf : std::string();
}

// The first page's dictionary.
bool FirstPage(const PdfDocument& doc, PdfValue& page) {
  PdfValue catalog, pages;
  if (!doc.Value(doc.Root(), catalog) || !catalog.Find("Pages") || !doc.Resolve(*catalog.Find("Pages"), pages))
    return false;
  const PdfValue* kids = pages.Find("Kids");
  return kids && kids->kind == PdfValue::kArray && !kids->items.empty() && doc.Resolve(kids->items[0], page);
}

// Each font the page's resources name, by its name: its object and how
// many bytes a code takes in it (two in a composite font).
struct PageFont {
  int object = 0;
  std::size_t code_bytes = 1;
};
bool PageFonts(const PdfDocument& doc, const PdfValue& page, std::map<std::string, PageFont>& fonts) {
  PdfValue resources, font_dictionary;
  if (!page.Find("Resources") || !doc.Resolve(*page.Find("Resources"), resources) || !resources.Find("Font") ||
      !doc.Resolve(*resources.Find("Font"), font_dictionary) || font_dictionary.kind != PdfValue::kDictionary)
    return false;
  // A dictionary's items alternate between key and value: the font's name at i, its object at i +
  // 1.
  for (std::size_t i = 0; i + 1 < font_dictionary.items.size(); i += 2) {
    const PdfValue& ref = font_dictionary.items[i + 1];
    PdfValue font;
    // A font written directly in the dictionary is refused, because fonts are told apart by object
    // number from here on.
    if (ref.kind != PdfValue::kReference || !doc.Value(ref.reference, font) || !font.Find("Subtype")) return false;
    fonts[font_dictionary.items[i].text] = {ref.reference, font.Find("Subtype")->text == "Type0" ? 2u : 1u};
  }
  return true;
}

// The codes the page's operators show, in turn, each with its font.
struct ShownCode {
  int font;
  std::string code;
};
bool ShownCodes(const PdfDocument& doc, const PdfValue& page, const std::map<std::string, PageFont>& fonts,
                std::vector<ShownCode>& shown) {
  const PdfValue* contents = page.Find("Contents");
  std::string content;
  std::vector<PdfOperation> operations;
  if (!contents || contents->kind != PdfValue::kReference || !doc.StreamData(contents->reference, content) ||
      !ParseContent(content, operations))
    return false;
  const PageFont* current = nullptr;
  // Cuts a string into codes of the current font: four bytes give two codes in a composite font,
  // four in a simple one. A string before any Tf, or one that leaves part of a code over, fails
  // the whole reading.
  auto show = [&](const PdfValue& text) {
    if (!current || text.kind != PdfValue::kString || text.text.size() % current->code_bytes != 0) return false;
    for (std::size_t i = 0; i < text.text.size(); i += current->code_bytes)
      shown.push_back({current->object, text.text.substr(i, current->code_bytes)});
    return true;
  };
  for (const PdfOperation& op : operations) {
    if (op.op == "Tf") {
      if (op.operands.empty() || op.operands[0].kind != PdfValue::kName) return false;
      auto font = fonts.find(op.operands[0].text);
      if (font == fonts.end()) return false;
      current = &font->second;
    } else if (op.op == "Tj" || op.op == "'" || op.op == "\"") {
      // The string is the last operand: the double-quote operator has two spacing numbers before
      // it.
      if (op.operands.empty() || !show(op.operands.back())) return false;
    } else if (op.op == "TJ") {
      if (op.operands.size() != 1 || op.operands[0].kind != PdfValue::kArray) return false;
      for (const PdfValue& item : op.operands[0].items)
        if (item.kind != PdfValue::kNumber && !show(item)) return false;
    }
  }
  return true;
}

// Every object the fonts refer to is there, as a copy of them into a file needs.
bool Whole(const PdfDocument& doc, const std::vector<int>& fonts) {
  std::vector<int> pending = fonts;
  std::set<int> seen;
  while (!pending.empty()) {
    const int number = pending.back();
    pending.pop_back();
    // Objects may refer to each other in circles; visiting each number once makes the walk end.
    if (!seen.insert(number).second) continue;
    const PdfDocument::Object* o = doc.Find(number);
    if (!o) return false;
    for (int ref : ReferencesIn(o->body)) pending.push_back(ref);
  }
  return true;
}

// The characters of `codes` that the font has, in turn; false when none puts ink down.
bool Drawn(const TextFont& font, const std::bitset<256>& codes, std::vector<uint8_t>& drawn) {
  bool ink = false;
  // Glyph 0 stands for a character the font lacks, so such codes are left out. A space is listed
  // although it puts no ink down.
  for (int code = 0; code < 256; ++code)
    if (codes[static_cast<std::size_t>(code)] && font.glyphs[static_cast<std::size_t>(code)] != 0) {
      drawn.push_back(static_cast<uint8_t>(code));
      ink = ink || font.inked[static_cast<std::size_t>(code)];
    }
  return ink;
}

}  // namespace

// `codes` and `font` must be those the PDF was drawn with, as the characters are worked out again
// here and matched by position. On false the subset may be filled in part and is not to be used.
bool ReadFontSubset(const TextFont& font, const std::bitset<256>& codes, std::string pdf, FontSubset& subset) {
  std::vector<uint8_t> drawn;
  subset.fonts.clear();
  subset.characters = {};
  // Spaces alone are no text to show.
  if (!Drawn(font, codes, drawn)) return true;
  PdfValue page;
  std::map<std::string, PageFont> fonts;
  std::vector<ShownCode> shown;
  if (!subset.document.Read(std::move(pdf)) || !FirstPage(subset.document, page) ||
      !PageFonts(subset.document, page, fonts) || !ShownCodes(subset.document, page, fonts, shown) ||
      shown.size() != drawn.size())
    return false;
  for (std::size_t k = 0; k < drawn.size(); ++k) {
    auto slot = std::find(subset.fonts.begin(), subset.fonts.end(), shown[k].font);
    // Fonts are numbered in the order they first appear: objects 5, 7, 5 become slots 0, 1, 0.
    // insert returns the new element's place, so the subtraction below holds for new fonts too.
    if (slot == subset.fonts.end()) slot = subset.fonts.insert(slot, shown[k].font);
    subset.characters[drawn[k]] = {true, font.inked[drawn[k]], static_cast<uint8_t>(slot - subset.fonts.begin()),
                                   shown[k].code};
  }
  return Whole(subset.document, subset.fonts);
}

bool MakeFontSubset(const FontFace& face, const TextFont& font, const std::bitset<256>& codes, FontSubset& subset,
                    std::string& why, std::string* drawn) {
  std::vector<uint8_t> shown;
  const std::string pdf = Drawn(font, codes, shown) ? DrawnByCairo(face, font, shown) : std::string();
  // Given out before the reading, so the caller has the PDF even when that fails; it is empty when
  // no character puts ink down.
  if (drawn) *drawn = pdf;
  if (ReadFontSubset(font, codes, pdf, subset)) return true;
  why = "cairo's PDF of the font cannot be read";
  return false;
}

}  // namespace morv
