// A PDF that a library wrote whole into memory (cairo's font subsets), read
// as far as its objects are copied into a file of ours: the cross-reference
// table, each object found by number, its values as tokens, its stream by
// its length, the references in it renumbered.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace morv {

// One value of an object: a dictionary's keys and values in turn.
struct PdfValue {
  enum Kind { kNull, kNumber, kName, kString, kArray, kDictionary, kReference, kKeyword };
  Kind kind = kNull;
  std::string text;  // a number's or keyword's token, a name without its slash, a string's bytes
  std::vector<PdfValue> items;
  int reference = 0;

  // A dictionary's value for `key` (without its slash); null when none.
  const PdfValue* Find(std::string_view key) const;
  double Number() const;
};

// The object numbers a text refers to ("N 0 R"), in order.
std::vector<int> ReferencesIn(std::string_view text);
// The text with each reference's number replaced by `numbers`' entry for
// it; false when one has none.
bool Renumbered(std::string_view text, const std::map<int, int>& numbers, std::string& out);

class PdfDocument {
 public:
  struct Object {
    std::string_view body;    // between "N G obj" and "endobj", or its stream's dictionary
    std::string_view stream;  // a stream's data, by its length
    bool is_stream = false;
  };

  PdfDocument() = default;
  // Its objects are views of its own bytes.
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;

  // False when `pdf` has no cross-reference table that finds its objects.
  bool Read(std::string pdf);

  const Object* Find(int number) const;
  // Object `number`'s value (its dictionary, for a stream); false when there is none.
  bool Value(int number, PdfValue& value) const;
  // `value`, or the value it refers to.
  bool Resolve(const PdfValue& value, PdfValue& resolved) const;
  // A stream's data, inflated where it is deflated; false when it cannot be.
  bool StreamData(int number, std::string& data) const;
  int Root() const { return root_; }

 private:
  std::string pdf_;
  std::map<int, Object> objects_;
  int root_ = 0;
};

// The value of a whole text (an object's body); false when it is none.
bool ParsePdfValue(std::string_view text, PdfValue& value);

// A content stream's operators in turn, each with its operands.
struct PdfOperation {
  std::string op;
  std::vector<PdfValue> operands;
};
bool ParseContent(std::string_view content, std::vector<PdfOperation>& operations);

}  // namespace morv
