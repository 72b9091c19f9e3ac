/*
 * Feeds small XML documents to the reader, whole through ReadXml or in pieces through an
 * XmlStream, and checks what its handler is called with. Transcript turns the callbacks, in the
 * order they come, into one string, so a test states the expected events as text. Refusals are
 * checked by their error text, and the last test ends the reading from inside a handler.
 */
#include "common/xml/xml_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace morv {
namespace {

// Writes what the reader gives as one line: <ns|name a=v>text</name>.
class Transcript : public XmlHandler {
 public:
  std::string text;
  void Start(const XmlName& name, const XmlAttributes& attributes) override {
    text += "<" + Qualified(name);
    for (const XmlAttribute& a : attributes) text += " " + Qualified(a.name) + "=" + std::string(a.value);
    text += ">";
  }
  void End(const XmlName& name) override { text += "</" + Qualified(name) + ">"; }
  // Appending gives the same transcript however many calls a run of text comes in.
  void Text(std::string_view t) override { text += t; }

 private:
  static std::string Qualified(const XmlName& n) {
    return n.space.empty() ? std::string(n.local) : std::string(n.space) + "|" + std::string(n.local);
  }
};

TEST(XmlReader, NamesComeWithTheirNamespaceWhateverPrefixTheDocumentBinds) {
  const std::string doc =
      "<?xml version='1.0'?><t:table xmlns:t='urn:t' xmlns='urn:d'>"
      "<t:cell t:style='a' plain='1'>x &amp; y &#xFC;</t:cell><row/></t:table>";
  Transcript out;
  std::string error;
  ASSERT_TRUE(ReadXml(doc, out, error)) << error;
  // The default namespace reaches the element row but not the unprefixed attribute plain. The
  // reference &#xFC; arrives as its two UTF-8 bytes.
  EXPECT_EQ(out.text, "<urn:t|table><urn:t|cell urn:t|style=a plain=1>x & y \xC3\xBC</urn:t|cell>"
                      "<urn:d|row></urn:d|row></urn:t|table>");
}

TEST(XmlReader, LocalNamesDropThePrefixAndTheNamespaceDeclarations) {
  const std::string doc =
      "<t:table xmlns:t='urn:t' xmlns='urn:d'><t:cell t:style='a' xml:space='keep' plain='1' xmlnsx='2'>x</t:cell>"
      "<row/></t:table>";
  // The first cut leaves an empty last piece; the second falls after "'ur", inside the value of
  // the first namespace declaration. The attribute xmlnsx only begins like a declaration, so it
  // must stay.
  for (std::size_t cut : {doc.size(), std::size_t{20}}) {
    Transcript out;
    XmlStream stream(out, XmlNames::kLocal);
    ASSERT_TRUE(stream.Feed(std::string_view(doc).substr(0, cut), false));
    ASSERT_TRUE(stream.Feed(std::string_view(doc).substr(cut), true)) << stream.Error();
    EXPECT_EQ(out.text, "<table><cell style=a space=keep plain=1 xmlnsx=2>x</cell><row></row></table>") << cut;
  }
}

TEST(XmlReader, ADocumentInPiecesReadsAsWhole) {
  const std::string doc = "<a><b k='v'>text</b></a>";
  for (std::size_t cut = 0; cut <= doc.size(); ++cut) {
    Transcript out;
    XmlStream stream(out);
    ASSERT_TRUE(stream.Feed(std::string_view(doc).substr(0, cut), false)) << cut;
    ASSERT_TRUE(stream.Feed(std::string_view(doc).substr(cut), true)) << cut;
    EXPECT_EQ(out.text, "<a><b k=v>text</b></a>") << cut;
  }
}

TEST(XmlReader, RefusalsSayWhereAndWhy) {
  struct Case {
    const char* doc;
    const char* error;
  } cases[] = {
      {"<a><b></a>", "line 1: mismatched tag"},
      {"<a>\n<b>", "line 2: no element found"},
      {"", "line 1: no element found"},
      {"<a>&x;</a>", "line 1: undefined entity"},
  };
  for (const Case& c : cases) {
    Transcript out;
    std::string error;
    EXPECT_FALSE(ReadXml(c.doc, out, error)) << c.doc;
    EXPECT_EQ(error, c.error) << c.doc;
  }
}

TEST(XmlReader, ADocumentTypeElsewhereIsNeverFetched) {
  Transcript out;
  std::string error;
  // With an outside document type named but not read, the undeclared &x; is passed over; without a
  // DOCTYPE the same reference is refused as undefined.
  ASSERT_TRUE(ReadXml("<!DOCTYPE a SYSTEM 'file:///etc/passwd'><a>[&x;]</a>", out, error)) << error;
  EXPECT_EQ(out.text, "<a>[]</a>");
}

TEST(XmlReader, AHandlerStopsTheReadingWithItsReason) {
  struct Stopper : XmlHandler {
    XmlStream* stream = nullptr;
    int starts = 0;
    void Start(const XmlName&, const XmlAttributes&) override {
      if (++starts == 2) stream->Stop("too deep");
    }
    void End(const XmlName&) override {}
  } stopper;
  XmlStream stream(stopper);
  // Stream and handler need each other, so the pointer is set after both exist and before the
  // first Feed.
  stopper.stream = &stream;
  EXPECT_FALSE(stream.Feed("<a><b><c/></b></a>", true));
  EXPECT_EQ(stream.Error(), "too deep");
  EXPECT_EQ(stopper.starts, 2);
  // A stopped stream stays stopped, even for input that is well formed by itself.
  EXPECT_FALSE(stream.Feed("<d/>", true));
}

}  // namespace
}  // namespace morv
