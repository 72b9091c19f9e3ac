#include "tools/csv/address_block.h"

#include <algorithm>
#include <array>

#include "common/list/list_file.h"
#include "tools/csv/columns.h"

namespace morv {

// An address of a contact, by the headers of its columns; "" for none.
struct AddressColumns {
  std::vector<std::string> street;
  std::string po_box, city, region, postcode, country, label;
};

struct ContactExport {
  std::string_view name;
  std::string_view what;                  // as a note names the sheet
  std::vector<std::string> marks;         // the columns that tell it from others
  std::vector<std::string> name_parts;    // prefix, given, middle, family, suffix
  std::string full_name;                  // the name when it has no parts
  bool full_name_first;                   // ... or before them
  std::string company;
  std::vector<AddressColumns> addresses;  // in the order they are preferred
};

namespace {

// Outlook's Business, Home and Other address.
AddressColumns OutlookAddress(const std::string& kind) {
  return {{kind + " Street", kind + " Street 2", kind + " Street 3"},
          kind + " Address PO Box", kind + " City", kind + " State", kind + " Postal Code", kind + " Country/Region",
          ""};
}

// Google's addresses 1 to 3, their kind in the column "Label" (once "Type").
std::vector<AddressColumns> GoogleAddresses(const std::string& kind) {
  std::vector<AddressColumns> addresses;
  for (int n = 1; n <= 3; ++n) {
    const std::string a = "Address " + std::to_string(n) + " - ";
    addresses.push_back({{a + "Extended Address", a + "Street"}, a + "PO Box", a + "City", a + "Region",
                         a + "Postal Code", a + "Country", a + kind});
  }
  return addresses;
}

// Thunderbird's Work and Home address.
AddressColumns ThunderbirdAddress(const std::string& kind) {
  return {{kind + " Address", kind + " Address 2"}, "", kind + " City", kind + " State", kind + " ZipCode",
          kind + " Country", ""};
}

const std::vector<ContactExport>& Exports() {
  static const std::vector<ContactExport> exports = {
      {"Outlook",
       "an Outlook contacts export",
       {"First Name", "Last Name", "Company", "Business Street", "Business City", "Home Street"},
       {"Title", "First Name", "Middle Name", "Last Name", "Suffix"},
       "",
       false,
       "Company",
       {OutlookAddress("Business"), OutlookAddress("Home"), OutlookAddress("Other")}},
      // Google's export as it is now, and as it was until 2023.
      {"Google Contacts",
       "a Google Contacts export",
       {"First Name", "Last Name", "File As", "Organization Name", "Labels"},
       {"Name Prefix", "First Name", "Middle Name", "Last Name", "Name Suffix"},
       "File As",
       false,
       "Organization Name",
       GoogleAddresses("Label")},
      {"Google Contacts",
       "a Google Contacts export",
       {"Name", "Given Name", "Family Name", "Group Membership"},
       {"Name Prefix", "Given Name", "Additional Name", "Family Name", "Name Suffix"},
       "Name",
       false,
       "Organization 1 - Name",
       GoogleAddresses("Type")},
      {"Thunderbird",
       "a Thunderbird address book",
       {"First Name", "Last Name", "Display Name", "Primary Email", "Work Address", "Home Address"},
       {"First Name", "Last Name"},
       "Display Name",
       false,
       "Organization",
       {ThunderbirdAddress("Work"), ThunderbirdAddress("Home")}},
      // The cards of a vCard file, read into a table.
      {"vCard",
       "vCards",
       {"Full Name", "Given Name", "Family Name", "Organization", "Street", "Postal Code"},
       {"Prefix", "Given Name", "Middle Name", "Family Name", "Suffix"},
       "Full Name",
       true,
       "Organization",
       {{{"Extended Address", "Street"}, "PO Box", "City", "Region", "Postal Code", "Country", ""}}},
  };
  return exports;
}

int PlaceIn(const std::vector<std::string>& header, std::string_view column) {
  if (column.empty()) return -1;
  for (std::size_t p = 0; p < header.size(); ++p)
    if (SameHeader(header[p], column)) return static_cast<int>(p);
  return -1;
}

// The two-letter codes of the states of the US and the provinces and
// territories of Canada, which an address without a country names.
constexpr std::array<std::string_view, 65> kNorthAmericanRegions = {
    "AL", "AK", "AZ", "AR", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "ID", "IL", "IN", "IA", "KS", "KY",
    "LA", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NE", "NV", "NH", "NJ", "NM", "NY", "NC", "ND",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "DC",
    "PR", "AB", "BC", "MB", "NB", "NL", "NS", "NT", "NU", "ON", "PE", "QC", "SK", "YT"};

// Whether the address is written as in the US and Canada: city, region and
// postcode on one line.
bool NorthAmerican(std::string_view country, std::string_view region) {
  std::string c;
  for (char ch : LowerCase(Spaced(country)))
    if (ch != '.') c += ch;
  if (!c.empty())
    return c == "us" || c == "usa" || c == "united states" || c == "united states of america" || c == "canada" ||
           c == "ca" || c == "can";
  std::string r(Spaced(region));
  for (char& ch : r) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  return std::find(kNorthAmericanRegions.begin(), kNorthAmericanRegions.end(), r) != kNorthAmericanRegions.end();
}

// Words joined by a space, the empty ones left out.
std::string Joined(std::initializer_list<std::string_view> words) {
  std::string s;
  for (std::string_view w : words)
    if (!w.empty()) s += (s.empty() ? "" : " ") + std::string(w);
  return s;
}

}  // namespace

const ContactExport* RecogniseExport(const std::vector<std::string>& header) {
  for (const ContactExport& e : Exports())
    if (std::all_of(e.marks.begin(), e.marks.end(), [&](const std::string& m) { return PlaceIn(header, m) >= 0; }))
      return &e;
  return nullptr;
}

std::string_view ExportName(const ContactExport& e) { return e.name; }
std::string_view ExportWhat(const ContactExport& e) { return e.what; }

AddressBlocks::AddressBlocks(const ContactExport& e, const std::vector<std::string>& header)
    : export_(e), full_name_(PlaceIn(header, e.full_name)), company_(PlaceIn(header, e.company)) {
  for (const std::string& part : e.name_parts) name_parts_.push_back(PlaceIn(header, part));
  for (const AddressColumns& a : e.addresses) {
    Address address{{},
                    PlaceIn(header, a.po_box),
                    PlaceIn(header, a.city),
                    PlaceIn(header, a.region),
                    PlaceIn(header, a.postcode),
                    PlaceIn(header, a.country),
                    PlaceIn(header, a.label)};
    for (const std::string& line : a.street) address.street.push_back(PlaceIn(header, line));
    addresses_.push_back(std::move(address));
  }
}

std::vector<BlockLine> AddressBlocks::Of(const std::vector<std::string>& row, std::vector<std::size_t>& used) const {
  const auto text = [&](int place) -> std::string_view {
    return place >= 0 && static_cast<std::size_t>(place) < row.size() ? Spaced(row[static_cast<std::size_t>(place)])
                                                                       : std::string_view();
  };
  // A cell that goes onto the label.
  const auto take = [&](int place) {
    const std::string_view t = text(place);
    if (!t.empty()) used.push_back(static_cast<std::size_t>(place));
    return std::string(t);
  };
  const auto has_post = [&](const Address& a) {
    return std::any_of(a.street.begin(), a.street.end(), [&](int p) { return !text(p).empty(); }) ||
           !text(a.po_box).empty() || !text(a.city).empty() || !text(a.postcode).empty();
  };
  const auto preferred = [&](const Address& a) { return text(a.label).starts_with('*'); };
  // The address its book marks as preferred ("* Work"), else the first.
  const Address* address = nullptr;
  for (const Address& a : addresses_)
    if (has_post(a) && (!address || (preferred(a) && !preferred(*address)))) address = &a;
  used.clear();
  if (!address) return {};

  std::vector<BlockLine> block;
  const auto add = [&](const std::string& line) { block.push_back({line, line.empty()}); };
  const bool parts = std::any_of(name_parts_.begin(), name_parts_.end(), [&](int p) { return !text(p).empty(); });
  if (text(full_name_).empty() || (parts && !export_.full_name_first)) {
    std::string name;
    for (int part : name_parts_)
      if (std::string t = take(part); !t.empty()) name += (name.empty() ? "" : " ") + t;
    add(name);
  } else {
    add(take(full_name_));
  }
  add(take(company_));
  for (int line : address->street) add(take(line));
  add(take(address->po_box));
  const std::string city = take(address->city), code = take(address->postcode), country = take(address->country);
  if (NorthAmerican(country, text(address->region))) {
    const std::string rest = Joined({take(address->region), code});
    add(city + (!city.empty() && !rest.empty() ? ", " : "") + rest);
  } else {
    add(Joined({code, city}));
  }
  add(country);
  return block;
}

}  // namespace morv
