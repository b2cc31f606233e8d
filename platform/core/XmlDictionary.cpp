#include "platform/core/XmlDictionary.h"

#include <expat.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Limits.h"
#include "platform/core/Text.h"

namespace pf {

namespace {

// From this many members an element's dictionary leaves its frame without a copy.
constexpr std::size_t kMoveWholeFrom = 64;

// Builds the dictionaries straight from expat's events. Each depth keeps one frame whose
// buffers serve every element met at that depth: an element's members are gathered in its
// frame and leave it when the element ends.
class Builder {
public:
    explicit Builder(XML_Parser parser) : parser_(parser) {}

    static void onStart(void* ud, const XML_Char*, const XML_Char** atts) { static_cast<Builder*>(ud)->start(atts); }
    static void onEnd(void* ud, const XML_Char* name) { static_cast<Builder*>(ud)->end(name); }
    static void onText(void* ud, const XML_Char* s, int len) {
        auto* self = static_cast<Builder*>(ud);
        if (self->depth_ > 0) self->stack_[self->depth_ - 1].text.append(s, static_cast<std::size_t>(len));
    }

    // Replies declare no entities of their own; a declaration is refused (see XmlParser).
    static void onEntityDecl(void* ud, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
        auto* self = static_cast<Builder*>(ud);
        self->refused_ = true;
        XML_StopParser(self->parser_, XML_FALSE);
    }

    bool refused() const { return refused_; }
    std::optional<Value> result;

private:
    struct Frame {
        Dict members;
        std::string text;
        bool hasChildren = false;
        bool hasAttributes = false;
    };

    // The element's name is not kept: expat hands it to the end event again.
    void start(const XML_Char** atts) {
        if (depth_ >= kMaxNestingDepth) {
            refused_ = true;
            XML_StopParser(parser_, XML_FALSE);
            return;
        }
        if (depth_ > 0) stack_[depth_ - 1].hasChildren = true;
        if (depth_ == stack_.size()) stack_.emplace_back();
        Frame& f = stack_[depth_++];
        f.text.clear();
        f.hasChildren = false;
        f.hasAttributes = atts[0] != nullptr;
        if (!f.hasAttributes) return;
        std::size_t count = 0;
        while (atts[count]) count += 2;
        f.members.reserve(count / 2);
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

    // The value of the element that ends in frame f.
    static Value valueOf(Frame& f) {
        // Trimmed as the platform trims: Unicode spaces (such as U+3000) and line ends too.
        const std::string_view text = Text::trimmedView(f.text);
        if (!f.hasChildren && !f.hasAttributes) return Value(text);
        if (!text.empty()) f.members.set("__text", Value(text));
        // A large dictionary moves out whole; a small one is copied out sized to fit, and
        // the frame keeps its storage for the next element at this depth.
        if (f.members.size() < kMoveWholeFrom) return Value(f.members.takeMembers());
        Value whole(std::move(f.members));
        f.members.clear();
        return whole;
    }

    void end(const XML_Char* name) {
        Value v = valueOf(stack_[--depth_]);
        if (depth_ == 0) {
            Dict top;
            top.set(std::string(name), std::move(v));
            result = Value(std::move(top));
            return;
        }
        // A second child of one name turns the member into a list, which later ones join.
        // An element's own value is a text or a dictionary, so a list member is one of
        // these lists.
        auto [slot, added] = stack_[depth_ - 1].members.tryEmplace(name, std::move(v));
        if (added) return;
        if (Array* list = slot->array()) {
            list->push_back(std::move(v));
        } else {
            Array pair;
            pair.reserve(2);
            pair.push_back(std::move(*slot));
            pair.push_back(std::move(v));
            *slot = Value(std::move(pair));
        }
    }

    XML_Parser parser_;
    std::vector<Frame> stack_;
    std::size_t depth_ = 0;
    bool refused_ = false;
};

}  // namespace

std::optional<Value> XmlDictionary::dictionaryFromXml(std::string_view text) {
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) return std::nullopt;
    Builder builder(parser);
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &Builder::onStart, &Builder::onEnd);
    XML_SetCharacterDataHandler(parser, &Builder::onText);
    XML_SetEntityDeclHandler(parser, &Builder::onEntityDecl);
    XML_Status status = XML_STATUS_OK;
    constexpr std::size_t kChunk = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
    do {
        const std::size_t n = text.size() < kChunk ? text.size() : kChunk;
        const bool last = n == text.size();
        status = XML_Parse(parser, text.data(), static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
        text.remove_prefix(n);
        if (last) break;
    } while (status == XML_STATUS_OK);
    XML_ParserFree(parser);
    if (status != XML_STATUS_OK || builder.refused()) return std::nullopt;
    return std::move(builder.result);
}

std::optional<Value> XmlDictionary::dictionaryFromXml(const Bytes& bytes) {
    return dictionaryFromXml(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pf
