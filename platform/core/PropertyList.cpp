/*
 * Converts between XML property-list text and Value trees. Reading is event driven: parse() hands
 * a Reader to the XML parser as its delegate, and the Reader keeps a stack of open containers. A
 * closed element is placed into the container on top of the stack, or becomes the result when none
 * is open. Writing goes the other way, with writeValue() recursing through the tree and write()
 * adding the document header around its output. A failure at any depth discards the whole result,
 * so callers get a complete value or document, or nothing.
 */
#include "platform/core/PropertyList.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/Text.h"
#include "platform/core/XmlParser.h"

namespace pf {

namespace {

// Builds the value while the parser walks the document. Each open container is a frame;
// a dictionary frame remembers the key that waits for its value.
class Reader : public XmlParserDelegate {
public:
    // Filled when the outermost value closes. An error can still follow in the rest of the
    // document, so it counts only while failed is false.
    std::optional<Value> result;
    bool failed = false;

    void didStartElement(XmlParser& parser, const std::string& name, const std::string&, const std::string&,
                         const Dict&) override {
        if (failed) return;
        // A key and a scalar hold text only: an element inside one is no property list.
        if (inKey_ || inScalar_) return fail(parser);
        // Text collected for an earlier element must not leak into this one; an empty string
        // element has to give an empty string.
        text_.clear();
        if (name == "plist") {
            if (sawPlist_ || !stack_.empty()) return fail(parser);
            sawPlist_ = true;
            return;
        }
        // Values must lie inside the plist element, and once the outermost value has closed no
        // second one may start.
        if (!sawPlist_ || done_) return fail(parser);
        if (name == "key") {
            // A key is legal only directly inside a dictionary that has no key waiting, so two
            // keys in a row fail.
            if (stack_.empty() || !stack_.back().isDict || stack_.back().key) return fail(parser);
            inKey_ = true;
            return;
        }
        if (name == "dict" || name == "array") {
            // The stack holds the containers already open: with 127 open one more is accepted,
            // with 128 open the next one fails.
            if (int(stack_.size()) >= PropertyList::kMaxDepth) return fail(parser);
            if (!expectingValue()) return fail(parser);
            stack_.push_back(Frame{name == "dict", {}, Array{}, Dict{}});
            return;
        }
        static const char* kScalars[] = {"string", "integer", "real", "true", "false", "data", "date"};
        for (const char* s : kScalars)
            if (name == s) {
                if (!expectingValue()) return fail(parser);
                inScalar_ = true;
                return;
            }
        fail(parser);  // an element a property list does not have
    }

    // Text is appended because the parser may deliver it in several pieces. Indentation between
    // elements is dropped, as neither flag is set there.
    void foundCharacters(XmlParser&, const std::string& text) override {
        if (inKey_ || inScalar_) text_ += text;
    }

    // Relies on the parser reporting ends that match accepted starts, which is why the top frame
    // is used without a check for an empty stack.
    void didEndElement(XmlParser& parser, const std::string& name, const std::string&, const std::string&) override {
        if (failed) return;
        if (name == "plist") {
            if (!stack_.empty()) fail(parser);
            return;
        }
        if (name == "key") {
            inKey_ = false;
            stack_.back().key = text_;
            return;
        }
        if (name == "dict" || name == "array") {
            // The frame is popped before its value is placed, so that place() sees the parent
            // container on top.
            Frame f = std::move(stack_.back());
            stack_.pop_back();
            if (f.isDict && f.key) return fail(parser);  // a key without its value
            return place(parser, f.isDict ? Value(std::move(f.dict)) : Value(std::move(f.array)));
        }
        inScalar_ = false;
        std::optional<Value> v = scalar(name, text_);
        if (!v) return fail(parser);
        place(parser, std::move(*v));
    }

    void parseErrorOccurred(XmlParser&, int, const std::string&) override { failed = true; }

private:
    struct Frame {
        bool isDict;
        std::optional<std::string> key;
        Array array;
        Dict dict;
    };

    // At the top level a value is welcome until there is a result; an array takes one at any time,
    // a dictionary only after a key.
    bool expectingValue() const {
        if (stack_.empty()) return !result;
        const Frame& f = stack_.back();
        return !f.isDict || f.key.has_value();
    }

    // Stores a finished value, scalar or container, in the innermost open container. With none
    // open it is the document's value.
    void place(XmlParser& parser, Value v) {
        if (stack_.empty()) {
            if (result) return fail(parser);
            result = std::move(v);
            done_ = true;
            return;
        }
        Frame& f = stack_.back();
        if (f.isDict) {
            if (!f.key) return fail(parser);  // a value without its key
            f.dict.set(*f.key, std::move(v));
            // Clearing the key makes the dictionary demand a new key before its next value.
            f.key.reset();
        } else {
            f.array.push_back(std::move(v));
        }
    }

    // Gives nothing when the text does not fit the element, which fails the whole document.
    // Strings and dates keep their text as it stands, white space included; numbers are trimmed
    // first.
    static std::optional<Value> scalar(const std::string& name, const std::string& raw) {
        if (name == "string" || name == "date") return Value(raw);
        if (name == "true") return Value(true);
        if (name == "false") return Value(false);
        std::string t = Text::trim(raw);
        if (name == "integer") {
            std::int64_t i = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
            // The number must use up the whole text: for "12ab" parsing stops after two characters
            // and the value is refused. An integer too large for 64 bits is reported through ec.
            if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
            return Value(i);
        }
        if (name == "real") {
            double d = 0;
            auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
            if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
            return Value(d);
        }
        if (name == "data") {
            // Encoded data is often wrapped and indented over several lines, so white space is
            // removed before decoding.
            std::string compact;
            for (char c : raw)
                if (!std::isspace(static_cast<unsigned char>(c))) compact += c;
            auto bytes = Crypto::base64Decode(compact);
            if (!bytes) return std::nullopt;
            return Value(std::move(*bytes));
        }
        return std::nullopt;
    }

    void fail(XmlParser& parser) {
        // The flag makes later start and end callbacks return at once and tells parse() to drop
        // the result.
        failed = true;
        parser.abortParsing();
    }

    std::vector<Frame> stack_;
    std::string text_;
    bool sawPlist_ = false, done_ = false, inKey_ = false, inScalar_ = false;
};

// Works in one pass, so the ampersand of an added entity is not escaped again. Bytes of multi-byte
// UTF-8 characters never equal the three special characters and pass through unchanged. Quotes
// need no escape, since the result is used only as element text.
std::string escape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Appends the element for v to out. On false, out may hold a half-written document, which write()
// throws away.
bool writeValue(const Value& v, std::string& out, int indent, int depth) {
    // Scalars count as a level too: the outermost value has depth 1, so a number inside 128 nested
    // arrays is at depth 129 and fails.
    if (depth > PropertyList::kMaxDepth) return false;
    std::string pad(static_cast<std::size_t>(indent), '\t');
    switch (v.type()) {
        case Value::Type::Null:
            return false;
        case Value::Type::Bool:
            out += pad + (v.boolValue() ? "<true/>\n" : "<false/>\n");
            return true;
        case Value::Type::Int:
            out += pad + "<integer>" + std::to_string(v.intValue()) + "</integer>\n";
            return true;
        case Value::Type::Double: {
            double d = v.doubleValue();
            // Infinity and NaN would otherwise be written as words rather than digits.
            if (!std::isfinite(d)) return false;
            char buf[64];
            // Without a precision this writes the shortest text that reads back as the same
            // double, such as 0.1, and 64 characters are ample for it.
            auto [p, ec] = std::to_chars(buf, buf + sizeof buf, d);
            if (ec != std::errc()) return false;
            out += pad + "<real>" + std::string(buf, p) + "</real>\n";
            return true;
        }
        case Value::Type::String:
            if (!Text::isValidUtf8(*v.string())) return false;
            out += pad + "<string>" + escape(*v.string()) + "</string>\n";
            return true;
        case Value::Type::Data:
            out += pad + "<data>" + Crypto::base64Encode(*v.data()) + "</data>\n";
            return true;
        case Value::Type::Array:
            if (v.array()->empty()) {
                out += pad + "<array/>\n";
                return true;
            }
            out += pad + "<array>\n";
            for (const Value& e : *v.array())
                if (!writeValue(e, out, indent + 1, depth + 1)) return false;
            out += pad + "</array>\n";
            return true;
        case Value::Type::Dict:
            if (v.dict()->empty()) {
                out += pad + "<dict/>\n";
                return true;
            }
            out += pad + "<dict>\n";
            for (const auto& [k, e] : *v.dict()) {
                // Keys go through the same encoding check and escaping as strings; one bad key
                // fails the whole write.
                if (!Text::isValidUtf8(k)) return false;
                out += pad + "\t<key>" + escape(k) + "</key>\n";
                if (!writeValue(e, out, indent + 1, depth + 1)) return false;
            }
            out += pad + "</dict>\n";
            return true;
    }
    return false;
}

}  // namespace

std::optional<Value> PropertyList::parse(std::string_view xml) {
    Reader reader;
    XmlParser parser;
    parser.setDelegate(&reader);
    // An empty plist element is well-formed and raises no error but leaves no result, hence the
    // third check.
    if (!parser.parse(xml) || reader.failed || !reader.result) return std::nullopt;
    return reader.result;
}

std::optional<std::string> PropertyList::write(const Value& value) {
    std::string body;
    if (!writeValue(value, body, 0, 1)) return std::nullopt;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<plist version=\"1.0\">\n" +
           body + "</plist>\n";
}

std::optional<Value> PropertyList::readFile(const std::filesystem::path& file) {
    auto contents = AppHome::readFile(file);
    if (!contents) return std::nullopt;
    return parse(*contents);
}

bool PropertyList::writeFile(const Value& value, const std::filesystem::path& file) {
    // The whole text is built first, so a value that cannot be written never reaches the file
    // system.
    auto xml = write(value);
    return xml && AppHome::writeFileAtomically(file, *xml);
}

}  // namespace pf
