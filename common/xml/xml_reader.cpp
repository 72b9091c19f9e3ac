#include "common/xml/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

namespace morv {
namespace {

// Separates a name's namespace URI from its local part in what expat gives;
// a character no URI or XML name holds.
constexpr char kSeparator = '\x01';

XmlName Split(const XML_Char* qualified) {
  const std::string_view whole(qualified);
  const std::size_t at = whole.find(kSeparator);
  if (at == std::string_view::npos) return {{}, whole};
  return {whole.substr(0, at), whole.substr(at + 1)};
}

}  // namespace

const XmlAttribute* XmlAttributes::Find(std::string_view local) const {
  for (const XmlAttribute& a : *this)
    if (a.name.local == local) return &a;
  return nullptr;
}

std::string_view XmlAttributes::Get(std::string_view local, std::string_view fallback) const {
  const XmlAttribute* a = Find(local);
  return a ? a->value : fallback;
}

struct XmlStream::Parser {
  XML_Parser expat;
  XmlHandler& handler;
  bool stopped = false;
  std::vector<XmlAttribute> attributes;  // room kept from element to element

  static void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* p = static_cast<Parser*>(data);
    p->attributes.clear();
    for (const XML_Char** a = atts; a[0] && a[1]; a += 2) p->attributes.push_back({Split(a[0]), a[1]});
    p->handler.Start(Split(name), XmlAttributes(p->attributes.data(), p->attributes.size()));
  }
  static void OnEnd(void* data, const XML_Char* name) { static_cast<Parser*>(data)->handler.End(Split(name)); }
  static void OnText(void* data, const XML_Char* text, int length) {
    static_cast<Parser*>(data)->handler.Text(std::string_view(text, static_cast<std::size_t>(length)));
  }
};

XmlStream::XmlStream(XmlHandler& handler) : parser_(new Parser{XML_ParserCreateNS("UTF-8", kSeparator), handler, false, {}}) {
  if (!parser_->expat) throw std::bad_alloc();
  XML_SetUserData(parser_->expat, parser_.get());
  XML_SetElementHandler(parser_->expat, Parser::OnStart, Parser::OnEnd);
  XML_SetCharacterDataHandler(parser_->expat, Parser::OnText);
}

XmlStream::~XmlStream() { XML_ParserFree(parser_->expat); }

bool XmlStream::Feed(std::string_view bytes, bool last) {
  // expat takes at most an int a call.
  constexpr std::size_t kLargestPiece = INT_MAX / 2;
  do {
    if (parser_->stopped) return false;
    const std::size_t piece = std::min(bytes.size(), kLargestPiece);
    const bool final_piece = last && piece == bytes.size();
    if (XML_Parse(parser_->expat, bytes.data(), static_cast<int>(piece), final_piece) != XML_STATUS_OK) {
      if (!parser_->stopped)
        error_ = "line " + std::to_string(XML_GetCurrentLineNumber(parser_->expat)) + ": " +
                 XML_ErrorString(XML_GetErrorCode(parser_->expat));
      parser_->stopped = true;
      return false;
    }
    bytes.remove_prefix(piece);
  } while (!bytes.empty());
  return !parser_->stopped;
}

void XmlStream::Stop(const std::string& why) {
  if (parser_->stopped) return;
  parser_->stopped = true;
  error_ = why;
  XML_StopParser(parser_->expat, XML_FALSE);
}

bool ReadXml(std::string_view document, XmlHandler& handler, std::string& error) {
  XmlStream stream(handler);
  const bool read = stream.Feed(document, true);
  if (!read) error = stream.Error();
  return read;
}

}  // namespace morv
