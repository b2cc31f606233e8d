#include "platform/core/XmlDictionary.h"

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"

namespace pf {

namespace {

// The most room an element's dictionary is given before its first member arrives.
constexpr std::size_t kMaxRoom = 32;

// Builds the dictionaries straight from the parser's events. Each depth keeps one frame
// whose text buffer serves every element met at that depth; an element's members are
// gathered in the dictionary that becomes its value, made with room for as many members
// as the element before it at that depth had (siblings of a list are alike as a rule).
class Builder final : public XmlEventSink {
public:
    void startElement(std::string_view, const char* const* atts) override {
        if (depth_ > 0) stack_[depth_ - 1].hasChildren = true;
        if (depth_ == stack_.size()) stack_.emplace_back();
        Frame& f = stack_[depth_++];
        f.text.clear();
        f.hasChildren = false;
        f.hasAttributes = atts[0] != nullptr;
        if (!f.hasAttributes) return;
        std::size_t count = 0;
        while (atts[count]) count += 2;
        f.members.reserve(count / 2 + f.room);
        // expat has refused documents that repeat an attribute, so every name is new.
        for (std::size_t i = 0; i < count; i += 2) {
            const std::string_view name(atts[i]);
            std::string key;
            key.reserve(name.size() + 1);
            key += '_';
            key += name;
            f.members.set(std::move(key), Value(std::string_view(atts[i + 1])));
        }
    }

    void characters(std::string_view s) override {
        if (depth_ > 0) stack_[depth_ - 1].text.append(s);
    }

    void endElement(std::string_view name) override {
        Frame& f = stack_[--depth_];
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
        std::size_t room = 0;
        bool hasChildren = false;
        bool hasAttributes = false;
    };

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
