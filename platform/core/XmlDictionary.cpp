#include "platform/core/XmlDictionary.h"

#include <string>
#include <vector>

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
        if (!f.hasAttributes) return;
        std::size_t count = 0;
        while (atts[count]) count += 2;
        f.members.reserve(count / 2 + f.room);
        // expat has refused documents that repeat an attribute, so every name is new.
        for (std::size_t i = 0; i < count; i += 2) {
            const std::string_view attribute(atts[i]);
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
        // parent's dictionary.
        if (depth_ > 0 && !f.hasChildren && !f.hasAttributes) {
            Frame& parent = stack_[depth_ - 1];
            if (parent.members.empty() && parent.room) parent.members.reserve(parent.room);
            const std::string_view text = Text::trimmedView(f.text);
            auto [slot, added] = parent.members.tryEmplaceText(name, text);
            if (!added) addToList(*slot, Value(text));
            return;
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
    };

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

    // The value of the element that ends in frame f; the frame is left without members.
    static Value valueOf(Frame& f) {
        // Trimmed as the platform trims: Unicode spaces (such as U+3000) and line ends too.
        const std::string_view text = Text::trimmedView(f.text);
        if (!f.hasChildren && !f.hasAttributes) return Value(text);
        if (!text.empty()) f.members.set("__text", Value(text));
        f.room = f.members.size() < kMaxRoom ? f.members.size() : kMaxRoom;
        Value whole(std::move(f.members));
        f.members.clear();
        return whole;
    }

    std::vector<Frame> stack_;
    std::size_t depth_ = 0;
};

}  // namespace

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text) {
    Builder builder;
    XmlParser parser;
    if (!parser.parse(text, builder)) return std::nullopt;
    return std::move(builder.result);
}

std::optional<Value> XmlDictionary::dictionaryFromXml(const Bytes& bytes) {
    return dictionaryFromXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pf
