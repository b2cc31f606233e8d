#include "platform/core/XmlDictionary.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Log.h"

#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"

namespace pf {

namespace {

// The most room an element's dictionary is given before its first member arrives.
constexpr std::size_t kMaxRoom = 32;
// A field's text is filed early (see Builder::characters) only in a dictionary of fewer
// members than this: taking the member back again costs up to a pass over them, and this
// bound keeps a document of many such elements linear.
constexpr std::size_t kMaxEarlyMembers = 32;

// Builds the dictionaries straight from the parser's events. Each depth keeps one frame
// whose text buffer serves every element met at that depth; an element's members are
// gathered in the dictionary that becomes its value, made with room for as many members
// as the element before it at that depth had (siblings of a list are alike as a rule).
class Builder final : public XmlEventSink {
public:
    Builder() = default;
    // Records at place go to sink instead of into the result.
    Builder(const XmlRecordPlace* place, XmlRecordSink* sink) : place_(place), sink_(sink) {}

    [[gnu::always_inline]] void startElement(std::string_view name, const char* const* atts) override {
        if (depth_ > 0) {
            Frame& parent = stack_[depth_ - 1];
            if (parent.early) takeBackEarly(depth_ - 1);
            parent.hasChildren = true;
        }
        if (depth_ == stack_.size()) stack_.emplace_back();
        Frame& f = stack_[depth_++];
        f.name = name;
        f.early = nullptr;
        f.text.clear();
        f.hasChildren = false;
        f.hasAttributes = atts[0] != nullptr;
        f.nil = false;
        if (place_) placeOf(depth_ - 1, name);
        if (!f.hasAttributes) return;
        std::size_t count = 0;
        while (atts[count]) count += 2;
        f.members.reserve(count / 2 + f.room);
        // expat has refused documents that repeat an attribute; names spelt by XmlNames may
        // still meet (two namespaces spelt alike), and then the later one stands.
        for (std::size_t i = 0; i < count; i += 2) {
            const std::string_view attribute(atts[i]);
            if (XmlDictionary::marksNil(attribute, atts[i + 1])) f.nil = true;
            std::string key;
            key.reserve(attribute.size() + 1);
            key += '_';
            key += attribute;
            f.members.set(std::move(key), Value(std::string_view(atts[i + 1])));
        }
    }

    [[gnu::always_inline]] void characters(std::string_view s) override {
        if (depth_ == 0) return;
        Frame& f = stack_[depth_ - 1];
        if (f.early) {
            // More text of a field that is filed already: it is gathered from here on.
            if (f.text.empty()) f.text.assign(*f.early->string());
            f.text.append(s);
            return;
        }
        if (f.text.empty()) {
            // Line breaks and indents before an element's first other character are
            // trimmed away in the end, so they are not gathered (the layout between records).
            if (xml_pass::onlyAsciiSpace(s)) return;
            // The first text of what may be a field (the usual element) is filed at once
            // in the parent's dictionary, where the field's end would file it: nothing can
            // join that dictionary before then but this element's own children, whose
            // start takes the member back. A name the parent has already is a list, made
            // when the element ends.
            if (depth_ > 1 && !f.hasChildren && !f.hasAttributes &&
                stack_[depth_ - 2].members.size() < kMaxEarlyMembers) {
                Frame& parent = stack_[depth_ - 2];
                if (parent.members.empty() && parent.room) parent.members.reserve(parent.room);
                auto [slot, added] = parent.members.tryEmplaceText(f.name, s);
                if (added) {
                    f.early = slot;
                    return;
                }
            }
        }
        f.text.append(s);
    }

    [[gnu::always_inline]] void endElement(std::string_view name) override {
        Frame& f = stack_[--depth_];
        if (f.early) {
            // A field filed at its first text: its member is given the whole text, trimmed,
            // unless that is what it holds already.
            Value* member = f.early;
            f.early = nullptr;
            const std::string_view whole = f.text.empty() ? std::string_view(*member->string()) : f.text;
            const std::string_view text = Text::trimmedView(whole);
            if (!f.text.empty() || text.size() != whole.size()) *member = Value(text);
            return;
        }
        // A field of a record, the usual element: its text is made in its place in the
        // parent's dictionary (attributes it carries, such as a type, are passed over).
        if (depth_ > 0 && isText(f)) {
            if (f.hasAttributes) f.members.clear();
            Frame& parent = stack_[depth_ - 1];
            if (parent.members.empty() && parent.room) parent.members.reserve(parent.room);
            const std::string_view text = Text::trimmedView(f.text);
            auto [slot, added] = parent.members.tryEmplaceText(name, text);
            if (!added) addToList(*slot, Value(text));
            return;
        }
        if (sink_ && !isText(f) && depth_ == place_->path.size() + 1) {
            const int list = stack_[depth_ - 1].list;
            if (list >= 0 && place_->lists[static_cast<std::size_t>(list)].second == name) {
                sink_->record(place_->lists[static_cast<std::size_t>(list)].first, valueOf(f));
                return;
            }
        }
        Value v = valueOf(f);
        if (depth_ == 0) {
            Dict top;
            top.set(std::string(name), std::move(v));
            result = Value(std::move(top));
            return;
        }
        Frame& parent = stack_[depth_ - 1];
        if (parent.members.empty() && parent.room) parent.members.reserve(parent.room);
        // An element's own value is a text or a dictionary, so a list member is one of the
        // lists addToList makes.
        auto [slot, added] = parent.members.tryEmplace(name, std::move(v));
        if (!added) addToList(*slot, std::move(v));
    }

    // Ends the open element without filing it anywhere: a record left out. A field it
    // filed early in its parent's dictionary leaves it again.
    void discardElement() {
        Frame& f = stack_[--depth_];
        if (f.early) {
            stack_[depth_ - 1].members.erase(f.name);
            f.early = nullptr;
        }
        f.members.clear();
    }

    std::optional<Value> result;

private:
    struct Frame {
        Dict members;
        std::string text;
        // The element's name as its start gave it (valid while it is open).
        std::string_view name;
        // The member this element filed in its parent's dictionary at its first text,
        // while it may still be a field (see characters()); null otherwise.
        Value* early = nullptr;
        std::size_t room = 0;
        bool hasChildren = false;
        bool hasAttributes = false;
        // An attribute marks the element nil (see XmlDictionary::marksNil).
        bool nil = false;
        // With records handed on: the element is where place_'s path has it, or it is the
        // list of place_->lists at this index (-1: none).
        bool onPath = false;
        int list = -1;
    };

    // Where the element starting in frame d is with respect to place_: on its path, or one of
    // its lists. Worked out at the start, while the names of the elements around it are at
    // hand (the parser may move an open element's name later).
    void placeOf(std::size_t d, std::string_view name) {
        Frame& f = stack_[d];
        f.onPath = false;
        f.list = -1;
        if (d > 0 && !stack_[d - 1].onPath) return;
        if (d < place_->path.size()) {
            f.onPath = name == place_->path[d];
        } else if (d == place_->path.size()) {
            for (std::size_t i = 0; i < place_->lists.size(); ++i)
                if (place_->lists[i].first == name) {
                    f.list = static_cast<int>(i);
                    break;
                }
        }
    }

    // The element of frame i has a child after all: the member it filed early leaves the
    // parent's dictionary again (it was the last one added), and its text is gathered.
    void takeBackEarly(std::size_t i) {
        Frame& f = stack_[i];
        if (f.text.empty()) f.text.assign(*f.early->string());
        stack_[i - 1].members.erase(f.name);
        f.early = nullptr;
    }

    // A second child of one name turns the member into a list, which later ones join.
    static void addToList(Value& member, Value&& v) {
        if (Array* list = member.array()) {
            list->push_back(std::move(v));
            return;
        }
        Array pair;
        pair.reserve(2);
        pair.push_back(std::move(member));
        pair.push_back(std::move(v));
        member = Value(std::move(pair));
    }

    // Whether the element of frame f reads as its text: it has no child elements and is not
    // marked nil, whatever other attributes it carries.
    static bool isText(const Frame& f) { return !f.hasChildren && !f.nil; }

    // The value of the element that ends in frame f; the frame is left without members.
    static Value valueOf(Frame& f) {
        // Trimmed as the platform trims: Unicode spaces (such as U+3000) and line ends too.
        const std::string_view text = Text::trimmedView(f.text);
        if (isText(f)) {
            f.members.clear();
            return Value(text);
        }
        if (!text.empty()) f.members.set("__text", Value(text));
        f.room = f.members.size() < kMaxRoom ? f.members.size() : kMaxRoom;
        Value whole(std::move(f.members));
        f.members.clear();
        return whole;
    }

    std::vector<Frame> stack_;
    std::size_t depth_ = 0;
    const XmlRecordPlace* place_ = nullptr;
    XmlRecordSink* sink_ = nullptr;
};

// Hears the records at a place field by field (see XmlFieldSink), keeping only where it is:
// how many of the elements open lie on the place's path (matched_), and the field open in a
// record.
class FieldReader final : public XmlEventSink {
public:
    FieldReader(const XmlRecordPlace& place, XmlFieldSink& sink)
        : place_(place), sink_(sink), rowLevel_(place.path.size() + 1) {}

    void startElement(std::string_view name, const char* const*) override {
        if (matched_ == depth_ && depth_ <= rowLevel_ && matches(name)) {
            matched_ = depth_ + 1;
            if (matched_ == place_.path.size()) placeSeen = true;
            if (depth_ == rowLevel_) sink_.row(place_.lists[list_].first);
        } else if (matched_ == rowLevel_ + 1 && depth_ == rowLevel_ + 1) {
            fieldName_.assign(name);
            text_.clear();
            inField_ = true;
            nested_ = false;
        } else if (matched_ == rowLevel_ + 1 && depth_ > rowLevel_ + 1) {
            nested_ = true;
        }
        ++depth_;
    }
    void characters(std::string_view s) override {
        if (inField_ && depth_ == rowLevel_ + 2) text_.append(s);
    }
    void endElement(std::string_view) override {
        --depth_;
        if (inField_ && depth_ == rowLevel_ + 1) {
            if (!nested_) sink_.field(fieldName_, Text::trimmedView(text_));
            inField_ = false;
        }
        if (matched_ == depth_ + 1) matched_ = depth_;
    }
    // Ends the open element, a record left out: the sink forgets the row it heard start.
    void discardElement() {
        if (matched_ == depth_ && depth_ == rowLevel_ + 1) sink_.dropRow();
        inField_ = false;
        endElement({});
    }

    bool placeSeen = false;

private:
    // Whether the element starting at depth_ is the next step to the records.
    bool matches(std::string_view name) {
        if (depth_ < place_.path.size()) return name == place_.path[depth_];
        if (depth_ == rowLevel_) return name == place_.lists[list_].second;
        for (std::size_t i = 0; i < place_.lists.size(); ++i)
            if (place_.lists[i].first == name) {
                list_ = i;
                return true;
            }
        return false;
    }

    const XmlRecordPlace& place_;
    XmlFieldSink& sink_;
    const std::size_t rowLevel_;
    std::size_t depth_ = 0, matched_ = 0, list_ = 0;
    std::string fieldName_, text_;
    bool inField_ = false, nested_ = false;
};

// Reads as Reader does from a repaired document, leaving out each record element whose bytes
// hold a repair.
template <class Reader>
class RecordSkipper final : public XmlEventSink {
public:
    RecordSkipper(const XmlParser& parser, const XmlParser::Repair& repair,
                  std::initializer_list<std::string_view> records, Reader& reader)
        : parser_(parser),
          positions_(repair.positions),
          records_(records),
          covered_(repair.positions.size(), false),
          reader_(reader) {}

    void startElement(std::string_view name, const char* const* atts) override {
        starts_.push_back(parser_.currentEventRange().first);
        reader_.startElement(name, atts);
    }
    void characters(std::string_view s) override { reader_.characters(s); }
    void endElement(std::string_view name) override {
        const std::int64_t begin = starts_.back();
        starts_.pop_back();
        if (isRecord(name) && coverRepairs(begin, parser_.currentEventRange().second)) {
            ++skipped;
            Log::write("XML record <" + std::string(name) + "> left out: it holds characters XML cannot carry");
            reader_.discardElement();
            return;
        }
        reader_.endElement(name);
    }

    // Whether every repair lay inside a record that was left out.
    bool allCovered() const {
        for (const bool c : covered_)
            if (!c) return false;
        return true;
    }
    std::size_t skipped = 0;

private:
    bool isRecord(std::string_view name) const {
        for (const std::string_view r : records_)
            if (r == name) return true;
        return false;
    }
    // Marks the repairs in [begin, end) that no record left out held yet; true when there is one.
    bool coverRepairs(std::int64_t begin, std::int64_t end) {
        auto it = std::lower_bound(positions_.begin(), positions_.end(), static_cast<std::size_t>(begin));
        bool any = false;
        for (; it != positions_.end() && static_cast<std::int64_t>(*it) < end; ++it) {
            auto covered = covered_[static_cast<std::size_t>(it - positions_.begin())];
            any = any || !covered;
            covered = true;
        }
        return any;
    }

    const XmlParser& parser_;
    const std::vector<std::size_t>& positions_;
    std::initializer_list<std::string_view> records_;
    std::vector<bool> covered_;
    std::vector<std::int64_t> starts_;
    Reader& reader_;
};

// One pass of parser over text for sink, names spelt by names when given.
template <class Sink>
bool parseSpelt(XmlParser& parser, std::string_view text, Sink& sink, const XmlNames* names) {
    return names ? parser.parse(text, sink, *names) : parser.parse(text, sink);
}

// Reads text with a reader make() makes. When the document fails only because of characters
// XML cannot carry, sink (when given) hears restart() and the repaired document is read again
// by a new reader, each record element holding a repair left out. The reader that read the
// whole document goes to take; false when none did.
template <class Reader, class Sink, class Make, class Take>
bool readRepairing(std::string_view text, std::initializer_list<std::string_view> records, Sink* sink,
                   std::size_t* skipped, const XmlNames* names, Make make, Take take) {
    if (skipped) *skipped = 0;
    {
        Reader reader = make();
        XmlParser parser;
        if (parseSpelt(parser, text, reader, names)) return take(reader), true;
    }
    const auto repair = XmlParser::repairCharacters(text);
    if (!repair) return false;
    if (sink) sink->restart();
    Reader reader = make();
    XmlParser parser;
    RecordSkipper<Reader> skipper(parser, *repair, records, reader);
    if (!parseSpelt(parser, repair->text, skipper, names) || !skipper.allCovered()) return false;
    if (skipped) *skipped = skipper.skipped;
    return take(reader), true;
}

// The reading of a document of records, each handed on to sink (when given) as it is read.
std::optional<Value> readRecords(std::string_view text, std::initializer_list<std::string_view> records,
                                 const XmlRecordPlace* place, XmlRecordSink* sink, std::size_t* skipped,
                                 const XmlNames* names) {
    std::optional<Value> result;
    readRepairing<Builder>(
        text, records, sink, skipped, names, [&] { return Builder(place, sink); },
        [&](Builder& builder) { result = std::move(builder.result); });
    return result;
}

}  // namespace

bool XmlDictionary::marksNil(std::string_view attribute, std::string_view value) {
    if (attribute != kNilAttribute) return false;
    const std::string_view v = Text::trimmedView(value);
    return v == "true" || v == "1";
}

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text,
                                                      std::initializer_list<std::string_view> records,
                                                      std::size_t* skipped, const XmlNames* names) {
    return readRecords(text, records, nullptr, nullptr, skipped, names);
}

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text,
                                                      std::initializer_list<std::string_view> records,
                                                      const XmlRecordPlace& place, XmlRecordSink& sink,
                                                      std::size_t* skipped, const XmlNames* names) {
    return readRecords(text, records, &place, &sink, skipped, names);
}

bool XmlDictionary::fieldsFromXml(std::string_view text, std::initializer_list<std::string_view> records,
                                  const XmlRecordPlace& place, XmlFieldSink& sink, std::size_t* skipped,
                                  const XmlNames* names) {
    bool placeSeen = false;
    const bool read = readRepairing<FieldReader>(
        text, records, &sink, skipped, names, [&] { return FieldReader(place, sink); },
        [&](const FieldReader& reader) { placeSeen = reader.placeSeen; });
    return read && placeSeen;
}

std::optional<Value> XmlDictionary::dictionaryFromXml(const Bytes& bytes, std::initializer_list<std::string_view> records,
                                                      std::size_t* skipped, const XmlNames* names) {
    return dictionaryFromXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), records,
                             skipped, names);
}

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text) {
    Builder builder;
    XmlParser parser;
    if (!parser.parse(text, builder)) return std::nullopt;
    return std::move(builder.result);
}

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text, const XmlNames& names) {
    Builder builder;
    XmlParser parser;
    if (!parser.parse(text, builder, names)) return std::nullopt;
    return std::move(builder.result);
}

std::optional<Value> XmlDictionary::dictionaryFromXml(const Bytes& bytes) {
    return dictionaryFromXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pf
