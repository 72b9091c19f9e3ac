// XML read as a stream of elements through expat, for the files of other
// programs the suite takes in (sheet templates, office documents). Names
// come without their prefix, with the namespace they are in, so a document
// that binds its own prefixes reads the same. Entities beyond XML's own are
// never fetched, and expat's guard against entity expansion stays on.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace morv {

struct XmlName {
  std::string_view space;  // the namespace's URI; empty when in none
  std::string_view local;
  bool Is(std::string_view l) const { return local == l; }
  bool Is(std::string_view s, std::string_view l) const { return space == s && local == l; }
};

struct XmlAttribute {
  XmlName name;
  std::string_view value;
};

// The attributes of one element, valid during the call that gives them.
class XmlAttributes {
 public:
  XmlAttributes(const XmlAttribute* items, std::size_t count) : items_(items), count_(count) {}
  const XmlAttribute* begin() const { return items_; }
  const XmlAttribute* end() const { return items_ + count_; }
  // The value of the attribute of that local name; `fallback` without one.
  std::string_view Get(std::string_view local, std::string_view fallback = {}) const;
  const XmlAttribute* Find(std::string_view local) const;

 private:
  const XmlAttribute* items_;
  std::size_t count_;
};

// What a reader of a document does with its parts, in document order. Text
// may come in several pieces for one run of characters.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void Start(const XmlName& name, const XmlAttributes& attributes) = 0;
  virtual void End(const XmlName& name) = 0;
  virtual void Text(std::string_view text) { (void)text; }
};

// How a stream names elements and attributes: with their namespace, or by
// their local part alone, for a reader that matches names without their
// namespace (namespaces are then not resolved at all, which is the most of
// the parser's work after the bytes themselves; xmlns attributes are left
// out as they are with namespaces).
enum class XmlNames { kWithSpace, kLocal };

// A document given in pieces as they are read (a zip member inflated a
// block at a time), so that a large one is never held whole. A document
// given whole, in one last piece, is read the fastest.
class XmlStream {
 public:
  explicit XmlStream(XmlHandler& handler, XmlNames names = XmlNames::kWithSpace);
  ~XmlStream();
  XmlStream(const XmlStream&) = delete;
  XmlStream& operator=(const XmlStream&) = delete;

  // False once the document is not well-formed XML, or a handler called
  // Stop; `last` with the final piece (which may be empty).
  bool Feed(std::string_view bytes, bool last);
  // Ends the reading from inside a handler: the next Feed returns false,
  // and Error gives `why`.
  void Stop(const std::string& why);
  // "line 3: mismatched tag", or what Stop was given.
  const std::string& Error() const { return error_; }

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
  std::string error_;
};

// A whole document in memory. False with the reason in `error`.
bool ReadXml(std::string_view document, XmlHandler& handler, std::string& error);

}  // namespace morv
