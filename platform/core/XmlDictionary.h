#pragma once
// Reads an XML document into nested dictionaries, the way replies are handed to the
// features:
//   - the result is a dictionary with one member: the root element's name;
//   - an element without child elements becomes its text, trimmed of leading and trailing
//     white space and line ends ("" for an empty element), whatever attributes it carries
//     (<HYBH xsi:type="xsd:string">H1</HYBH> is "H1"), unless it is marked nil (marksNil);
//   - any other element (one with child elements, or one marked nil) becomes a dictionary:
//     each attribute is a member named "_" + the attribute's name, each child element a
//     member named after the element; a run of text beside child elements is kept,
//     trimmed, under "__text" when not empty (<HYXM xsi:nil="true"/> is {"_xsi:nil": "true"});
//   - sibling elements of one name become a list in document order; a single one stays
//     a dictionary (or text), so a list of one arrives unwrapped.
// Element and attribute names are kept as written, prefixes included ("soap:Body"); read
// with XmlNames (pf/core/XmlParser.h), they are spelt as those say, whatever prefixes the
// document chose, and a namespace declaration is no attribute.
// Elements nested deeper than pf::kMaxNestingDepth, or an entity declaration, make the
// document malformed.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

#include "platform/core/Value.h"

namespace pf {

struct XmlNames;

// The listener of the records a reader hands on instead of keeping them (see
// XmlDictionary::dictionaryFromXml with a sink).
class XmlRecordSink {
public:
    virtual ~XmlRecordSink() = default;
    // A record read whole: the name of the list element holding it, and its dictionary.
    virtual void record(std::string_view list, Value&& record) = 0;
    // Every record handed on so far is void: the document is read again from its start.
    virtual void restart() {}
};

// The listener of records heard field by field as the parser meets them, nothing of the
// document built (see XmlDictionary::fieldsFromXml): for lists a reply brings by the score,
// where even one dictionary a record would cost more than reading its fields.
class XmlFieldSink {
public:
    virtual ~XmlFieldSink() = default;
    // A record of the named list element starts.
    virtual void row(std::string_view list) = 0;
    // A field of the record started last: a child element holding text only, trimmed as the
    // reader trims (its attributes aside: a field marked nil is heard as ""). A child holding
    // elements is not heard.
    virtual void field(std::string_view name, std::string_view text) = 0;
    // The record started last is left out (it held characters XML cannot carry).
    virtual void dropRow() = 0;
    // Every record heard so far is void: the document is read again from its start.
    virtual void restart() = 0;
};

// Where the records handed on are: the names of the elements from the root down to the
// element holding the lists, and each list element's name beside its records' name.
struct XmlRecordPlace {
    std::span<const std::string_view> path;
    std::span<const std::pair<std::string_view, std::string_view>> lists;
};

class XmlDictionary {
public:
    // The attribute that marks an element nil, as XmlNames spell the XML Schema instance
    // namespace (and as written, read without names).
    static constexpr std::string_view kNilAttribute = "xsi:nil";
    // Whether an attribute of this name and value marks its element nil: "true" or "1".
    static bool marksNil(std::string_view attribute, std::string_view value);

    // Nothing for malformed XML.
    static std::optional<Value> dictionaryFromXml(std::string_view text);
    static std::optional<Value> dictionaryFromXml(const Bytes& bytes);
    // The same with names spelt by names.
    static std::optional<Value> dictionaryFromXml(std::string_view text, const XmlNames& names);

    // The same for a reply made of records that stand on their own (the rows of a list).
    // When the document fails only because of characters XML cannot carry (a byte that is
    // not UTF-8, a control character, a reference such as "&#0;"), each element named in
    // records that holds one is left out, and logged, and the rest is read: one bad row
    // does not cost the others. Such a character anywhere else still makes the document
    // malformed. The count of elements left out goes to *skipped when given (0 otherwise).
    // The second reading works on one copy of the document, never longer than it.
    // With names, names are spelt by them (for all the readers below).
    static std::optional<Value> dictionaryFromXml(std::string_view text, std::initializer_list<std::string_view> records,
                                                  std::size_t* skipped = nullptr, const XmlNames* names = nullptr);
    static std::optional<Value> dictionaryFromXml(const Bytes& bytes, std::initializer_list<std::string_view> records,
                                                  std::size_t* skipped = nullptr, const XmlNames* names = nullptr);

    // The same, with the records at place handed to sink in document order as each is read
    // (its elements become a dictionary) and not kept: a list element stays in the result
    // with whatever else it holds (a dictionary, empty when it held records only). A record
    // element that reads as a text is kept where it is. When the document is read a second
    // time (see above), sink hears restart() first.
    static std::optional<Value> dictionaryFromXml(std::string_view text, std::initializer_list<std::string_view> records,
                                                  const XmlRecordPlace& place, XmlRecordSink& sink,
                                                  std::size_t* skipped = nullptr, const XmlNames* names = nullptr);

    // The records at place heard by sink field by field, in document order, a record holding
    // characters XML cannot carry left out as above (sink hears restart() and the records
    // again, dropRow() for the one left out); nothing of the document is kept. False when the
    // document is malformed or the element at the end of place's path is missing.
    static bool fieldsFromXml(std::string_view text, std::initializer_list<std::string_view> records,
                              const XmlRecordPlace& place, XmlFieldSink& sink, std::size_t* skipped = nullptr,
                              const XmlNames* names = nullptr);
};

}  // namespace pf
