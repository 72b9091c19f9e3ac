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

// The name as expat gives it, split at the first `separator` in one pass.
XmlName Split(const XML_Char* name, char separator) {
  const char* at = nullptr;
  const char* end = name;
  for (; *end; ++end)
    if (*end == separator && !at) at = end;
  if (!at) return {{}, std::string_view(name, static_cast<std::size_t>(end - name))};
  return {std::string_view(name, static_cast<std::size_t>(at - name)),
          std::string_view(at + 1, static_cast<std::size_t>(end - at - 1))};
}

// xmlns="..." or xmlns:p="...", which a stream without namespaces sees as attributes.
bool Declaration(const XML_Char* name) {
  return std::string_view(name).starts_with("xmlns") && (name[5] == '\0' || name[5] == ':');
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
  char separator;  // kSeparator, or ':' without namespaces
  bool stopped = false;
  std::vector<XmlAttribute> attributes;  // room kept from element to element

  static void OnStart(void* data, const XML_Char* name, const XML_Char** atts) {
    auto* p = static_cast<Parser*>(data);
    p->attributes.clear();
    for (const XML_Char** a = atts; a[0] && a[1]; a += 2)
      if (p->separator == kSeparator || !Declaration(a[0])) p->attributes.push_back({p->Name(a[0]), a[1]});
    p->handler.Start(p->Name(name), XmlAttributes(p->attributes.data(), p->attributes.size()));
  }
  static void OnEnd(void* data, const XML_Char* name) {
    auto* p = static_cast<Parser*>(data);
    p->handler.End(p->Name(name));
  }
  // Without namespaces the part before the separator is a prefix: no name's.
  XmlName Name(const XML_Char* name) const {
    XmlName split = Split(name, separator);
    if (separator != kSeparator) split.space = {};
    return split;
  }
  static void OnText(void* data, const XML_Char* text, int length) {
    static_cast<Parser*>(data)->handler.Text(std::string_view(text, static_cast<std::size_t>(length)));
  }
};

XmlStream::XmlStream(XmlHandler& handler, XmlNames names)
    : parser_(names == XmlNames::kWithSpace ? new Parser{XML_ParserCreateNS("UTF-8", kSeparator), handler, kSeparator, false, {}}
                                            : new Parser{XML_ParserCreate("UTF-8"), handler, ':', false, {}}) {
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
