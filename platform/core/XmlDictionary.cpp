#include "platform/core/XmlDictionary.h"

#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"

namespace pf {

namespace {

// Adds a child under its name; a second child of the same name turns the member into a
// list, which later ones join.
void addMember(Dict& parent, const std::string& name, Value child, std::vector<std::string>& listed) {
    Value* existing = parent.find(name);
    if (!existing) {
        parent.set(name, std::move(child));
        return;
    }
    bool isList = false;
    for (const auto& n : listed)
        if (n == name) isList = true;
    if (isList) {
        existing->array()->push_back(std::move(child));
    } else {
        Array list;
        list.push_back(std::move(*existing));
        list.push_back(std::move(child));
        *existing = Value(std::move(list));
        listed.push_back(name);
    }
}

class Builder : public XmlParserDelegate {
public:
    struct Frame {
        std::string name;
        Dict members;
        bool hasChildren = false;
        bool hasAttributes = false;
        std::string text;
        // Names whose member has already become a list, so that a child that is itself
        // a list (of an element's own repeated children) is never mistaken for one.
        std::vector<std::string> listed;
    };

    void didStartElement(XmlParser&, const std::string& name, const std::string&, const std::string&,
                         const Dict& attributes) override {
        if (!stack_.empty()) stack_.back().hasChildren = true;
        Frame f;
        f.name = name;
        for (const auto& [key, value] : attributes) f.members.set("_" + key, value);
        f.hasAttributes = !attributes.empty();
        stack_.push_back(std::move(f));
    }

    void foundCharacters(XmlParser&, const std::string& text) override {
        if (!stack_.empty()) stack_.back().text += text;
    }

    void didEndElement(XmlParser&, const std::string&, const std::string&, const std::string&) override {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        Value v;
        // Trimmed as the platform trims: Unicode spaces (such as U+3000) and line ends too.
        std::string text = Text::trim(f.text);
        if (!f.hasChildren && !f.hasAttributes) {
            v = Value(std::move(text));
        } else {
            if (!text.empty()) f.members.set("__text", Value(std::move(text)));
            v = Value(std::move(f.members));
        }
        if (stack_.empty()) {
            Dict top;
            top.set(f.name, std::move(v));
            result_ = Value(std::move(top));
        } else {
            Frame& parent = stack_.back();
            addMember(parent.members, f.name, std::move(v), parent.listed);
        }
    }

    std::optional<Value> result_;

private:
    std::vector<Frame> stack_;
};

}  // namespace

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text) {
    Builder builder;
    XmlParser parser;
    parser.setDelegate(&builder);
    if (!parser.parse(text)) return std::nullopt;
    return builder.result_;
}

std::optional<Value> XmlDictionary::dictionaryFromXml(const Bytes& bytes) {
    return dictionaryFromXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pf
