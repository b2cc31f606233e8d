#include "platform/core/XmlParser.h"

#include <expat.h>

#include <exception>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Limits.h"
#include "platform/core/Text.h"

namespace pf {

namespace {
// Separator expat puts between namespace URI, local name and prefix; a byte that cannot
// occur in a name or a URI.
constexpr char kNsSep = '\x01';

// Hands the pass's events on to an XmlParserDelegate as texts and an attribute dictionary.
class DelegateEvents final : public XmlEventSink {
public:
    // With XmlNames the names arrive spelt already and are handed on as they are.
    DelegateEvents(XmlParser& parser, bool spelt)
        : parser_(parser), namespaces_(!spelt && parser.shouldProcessNamespaces()) {}

    void startElement(std::string_view name, const char* const* atts) override {
        if (open_.size() <= depth_) open_.resize(depth_ + 1);
        Name& n = open_[depth_++];
        split(name, n);
        XmlParserDelegate* d = parser_.delegate();
        if (!d) return;
        if (!attributes_.empty()) attributes_.clear();
        for (int i = 0; atts[i]; i += 2) {
            split(atts[i], attributeName_);
            attributes_.set(qualified(attributeName_), Value(atts[i + 1]));
        }
        d->didStartElement(parser_, n.local, n.uri, qualified(n), attributes_);
    }

    void characters(std::string_view s) override {
        if (XmlParserDelegate* d = parser_.delegate()) {
            text_.assign(s);
            d->foundCharacters(parser_, text_);
        }
    }

    // The names the start split are handed on again.
    void endElement(std::string_view) override {
        const Name& n = open_[--depth_];
        if (XmlParserDelegate* d = parser_.delegate()) d->didEndElement(parser_, n.local, n.uri, qualified(n));
    }

private:
    struct Name {
        std::string local, uri, qualified;
    };

    // Splits expat's name into n. Without namespace processing only n.local is filled
    // (the qualified name is the same text and the URI is empty).
    void split(std::string_view s, Name& n) const {
        n.uri.clear();
        if (!namespaces_) {
            n.local.assign(s);
            return;
        }
        auto first = s.find(kNsSep);
        if (first == std::string_view::npos) {
            n.local.assign(s);
            n.qualified.assign(s);
            return;
        }
        n.uri.assign(s.substr(0, first));
        auto second = s.find(kNsSep, first + 1);
        if (second == std::string_view::npos) {
            n.local.assign(s.substr(first + 1));
            n.qualified = n.local;
        } else {
            n.local.assign(s.substr(first + 1, second - first - 1));
            n.qualified.assign(s.substr(second + 1));
            n.qualified += ':';
            n.qualified += n.local;
        }
    }
    const std::string& qualified(const Name& n) const { return namespaces_ ? n.qualified : n.local; }

    XmlParser& parser_;
    const bool namespaces_;
    // Buffers reused from one event to the next: the names of the open elements, an
    // attribute's name, the text, the attributes.
    std::vector<Name> open_;
    std::size_t depth_ = 0;
    Name attributeName_;
    std::string text_;
    Dict attributes_;
};
}  // namespace

namespace {
// One expat parser of each kind is kept per thread for that thread's next parse: reset, a
// parser keeps its input buffer and memory pools, so reading reply after reply does not
// allocate and free them each time. A parser whose last document was larger than this is
// not kept, so that no more than a few megabytes stay held.
constexpr std::size_t kKeptInput = std::size_t{4} << 20;
// Trivially destroyed, so that a parser ending while its thread ends still finds them;
// SpareOwner frees the kept parsers with the thread.
thread_local XML_Parser tSparePlain = nullptr;
thread_local XML_Parser tSpareNamespaced = nullptr;
thread_local bool tSpareOpen = false;
thread_local bool tSpareClosed = false;
struct SpareOwner {
    ~SpareOwner() {
        if (tSparePlain) XML_ParserFree(tSparePlain);
        if (tSpareNamespaced) XML_ParserFree(tSpareNamespaced);
        tSparePlain = tSpareNamespaced = nullptr;
        tSpareClosed = true;
    }
};

// A parser ready for a new document: the thread's kept one, reset, or a new one.
XML_Parser takeParser(bool namespaces) {
    if (!tSpareOpen && !tSpareClosed) {
        static thread_local SpareOwner owner;
        (void)owner;
        tSpareOpen = true;
    }
    XML_Parser& slot = namespaces ? tSpareNamespaced : tSparePlain;
    if (XML_Parser kept = slot) {
        slot = nullptr;
        // A reset clears every handler and the user data; run() sets them again.
        if (XML_ParserReset(kept, nullptr)) return kept;
        XML_ParserFree(kept);
    }
    return namespaces ? XML_ParserCreateNS(nullptr, kNsSep) : XML_ParserCreate(nullptr);
}

// Keeps a parser that is done with for the thread's next parse, or frees it.
void giveBack(XML_Parser parser, bool namespaces, std::size_t inputSize) {
    XML_Parser& slot = namespaces ? tSpareNamespaced : tSparePlain;
    if (tSpareOpen && !tSpareClosed && !slot && inputSize <= kKeptInput) {
        slot = parser;
        return;
    }
    XML_ParserFree(parser);
}
}  // namespace

// The pass itself: with the event functions of xml_pass::Events, the only place that
// bounds the nesting and refuses entity declarations, for every reader of XML.
struct XmlParser::Impl : xml_pass::State {
    ~Impl() {
        if (expat) giveBack(static_cast<XML_Parser>(expat), namespaces, inputSize);
    }
    bool namespaces = false;
    std::size_t inputSize = 0;

    // Replies never declare entities of their own; a declaration is how a document makes
    // itself expand (nested entities) or reach outside (external ones), so it is refused.
    static void onEntityDecl(void* ud, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
        auto* self = static_cast<Impl*>(static_cast<xml_pass::State*>(ud));
        self->entityDeclared = true;
        self->stopped = true;
        XML_StopParser(static_cast<XML_Parser>(self->expat), XML_FALSE);
    }
};

namespace xml_pass {

void State::stopTooDeep() {
    tooDeep = true;
    stopped = true;
    XML_StopParser(static_cast<XML_Parser>(expat), XML_FALSE);
}

void State::hold(std::exception_ptr e) {
    pending = std::move(e);
    stopped = true;
    XML_StopParser(static_cast<XML_Parser>(expat), XML_FALSE);
}

namespace {
// The spelling of names in the namespace uri: an index of names.namespaces, else
// State::kSpeltOther (no namespace: State::kSpeltUnqualified).
int spellingOf(const XmlNames& names, std::string_view uri) {
    if (uri.empty()) return State::kSpeltUnqualified;
    for (std::size_t i = 0; i < names.namespaces.size(); ++i)
        if (names.namespaces[i].first == uri) return static_cast<int>(i);
    return State::kSpeltOther;
}

// The spelling of the prefix's names under the declarations in force; nothing when no
// declaration binds it. Names without a prefix and unprefixed attributes are in no
// namespace unless a default one is declared (attributes never take it).
std::optional<int> bound(const std::vector<State::Binding>& bindings, std::string_view prefix) {
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it)
        if (it->prefix == prefix) return it->spelling;
    if (prefix.empty()) return State::kSpeltUnqualified;
    // The prefix "xml" is bound by definition, to a namespace no reader asks for.
    if (prefix == "xml") return State::kSpeltOther;
    return std::nullopt;
}

// Writes into out the written name, with the given spelling of its namespace.
void spellInto(const XmlNames& names, std::string_view local, int spelling, std::string& out) {
    if (spelling >= 0) {
        out.assign(names.namespaces[static_cast<std::size_t>(spelling)].second);
        out.append(local);
    } else if (spelling == State::kSpeltUnqualified) {
        out.assign(local);
    } else {
        // Not the URI itself: a long one declared once would make every name that uses it long.
        out.assign("?:");
        out.append(local);
    }
}

bool isDeclaration(std::string_view attribute) {
    return attribute.starts_with("xmlns") && (attribute.size() == 5 || attribute[5] == ':');
}
}  // namespace

std::string_view State::spell(std::size_t d, const char* name, const char** atts) {
    // The declarations of elements closed since the last start are out of force.
    while (!bindings.empty() && bindings.back().depth >= d) bindings.pop_back();
    for (std::size_t i = 0; atts[i]; i += 2) {
        const std::string_view attribute(atts[i]);
        if (!isDeclaration(attribute)) continue;
        const std::string_view uri(atts[i + 1]);
        const std::string_view prefix = attribute.size() == 5 ? std::string_view() : attribute.substr(6);
        // A prefix is never undone ("xmlns:p=''"), and "xmlns" is no prefix to bind.
        if ((!prefix.empty() && uri.empty()) || prefix == "xmlns") {
            unboundPrefix = true;
            stopped = true;
            XML_StopParser(static_cast<XML_Parser>(expat), XML_FALSE);
            return {};
        }
        bindings.push_back(Binding{std::string(prefix), d, spellingOf(*names, uri)});
    }
    const std::string_view written(name);
    const std::size_t colon = written.find(':');
    const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : written.substr(0, colon);
    const auto spelling = bound(bindings, prefix);
    if (!spelling) {
        unboundPrefix = true;
        stopped = true;
        XML_StopParser(static_cast<XML_Parser>(expat), XML_FALSE);
        return {};
    }
    // A name in no namespace, or in one spelt without a prefix, is spelt as written: expat's
    // own text is handed on.
    if (colon == std::string_view::npos &&
        (*spelling == kSpeltUnqualified ||
         (*spelling >= 0 && names->namespaces[static_cast<std::size_t>(*spelling)].second.empty())))
        return written;
    // Growing a deque at its end leaves its strings where they are, so the views handed out
    // for the elements still open stay good.
    if (spelt.size() <= d) spelt.resize(d + 1);
    std::string& out = spelt[d];
    spellInto(*names, colon == std::string_view::npos ? written : written.substr(colon + 1), *spelling, out);
    return out;
}

const char* const* State::spellAttributes(const char** atts) {
    std::size_t count = 0;
    while (atts[count]) count += 2;
    if (attributeNames.size() < count / 2) attributeNames.resize(count / 2);
    attributes.clear();
    for (std::size_t i = 0; i < count; i += 2) {
        const std::string_view written(atts[i]);
        if (isDeclaration(written)) continue;
        const std::size_t colon = written.find(':');
        std::optional<int> spelling = State::kSpeltUnqualified;
        if (colon != std::string_view::npos) spelling = bound(bindings, written.substr(0, colon));
        if (!spelling) {
            unboundPrefix = true;
            stopped = true;
            XML_StopParser(static_cast<XML_Parser>(expat), XML_FALSE);
            spelling = State::kSpeltOther;
        }
        std::string& name = attributeNames[i / 2];
        spellInto(*names, colon == std::string_view::npos ? written : written.substr(colon + 1), *spelling, name);
        attributes.push_back(name.c_str());
        attributes.push_back(atts[i + 1]);
    }
    attributes.push_back(nullptr);
    return attributes.data();
}

}  // namespace xml_pass

XmlParser::XmlParser() = default;
XmlParser::~XmlParser() = default;

bool XmlParser::parse(const Bytes& bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool XmlParser::parse(std::string_view bytes) {
    DelegateEvents events(*this, names_ != nullptr);
    using E = xml_pass::Events<DelegateEvents>;
    if (names_) {
        using S = xml_pass::SpeltEvents<DelegateEvents>;
        return run(bytes, &events, &S::onStart, &S::onEnd, &E::onText, names_, false, true);
    }
    return run(bytes, &events, &E::onStart, &E::onEnd, &E::onText, nullptr, processNamespaces_, true);
}

bool XmlParser::run(std::string_view bytes, void* sink, xml_pass::StartFn onStart, xml_pass::EndFn onEnd,
                    xml_pass::TextFn onText, const XmlNames* names, bool namespaces, bool report) {
    impl_ = std::make_unique<Impl>();
    Impl& impl = *impl_;
    impl.sink = sink;
    impl.names = names;
    XML_Parser expat = takeParser(namespaces);
    impl.expat = expat;
    impl.namespaces = namespaces;
    impl.inputSize = bytes.size();
    errorCode_ = 0;
    errorMessage_.clear();
    const auto fail = [&](int code, std::string message) {
        errorCode_ = code;
        errorMessage_ = std::move(message);
        if (report && delegate_) delegate_->parseErrorOccurred(*this, errorCode_, errorMessage_);
        return false;
    };
    if (!expat) return fail(XML_ERROR_NO_MEMORY, XML_ErrorString(XML_ERROR_NO_MEMORY));
    if (namespaces) XML_SetReturnNSTriplet(expat, 1);
    // The state is the user data the event functions get.
    XML_SetUserData(expat, static_cast<xml_pass::State*>(&impl));
    XML_SetElementHandler(expat, onStart, onEnd);
    XML_SetCharacterDataHandler(expat, onText);
    XML_SetEntityDeclHandler(expat, &Impl::onEntityDecl);

    if (report && delegate_) delegate_->didStartDocument(*this);

    XML_Status status = XML_STATUS_OK;
    std::string_view rest = bytes;
    // Expat copies what it is given into its own buffer before it reads it: given in pieces,
    // a large document is never held twice whole (the buffer stays about a piece long).
    constexpr std::size_t kChunk = std::size_t{64} << 10;
    while (!impl.aborted) {
        std::size_t n = rest.size() < kChunk ? rest.size() : kChunk;
        bool last = n == rest.size();
        status = XML_Parse(expat, rest.data(), static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
        rest.remove_prefix(n);
        if (status != XML_STATUS_OK || last) break;
    }

    if (impl.pending) std::rethrow_exception(impl.pending);
    if (impl.tooDeep) return fail(kTooDeepError, "elements nested too deeply");
    if (impl.entityDeclared) return fail(kEntityDeclarationError, "entity declarations are not accepted");
    if (impl.unboundPrefix) return fail(XML_ERROR_UNBOUND_PREFIX, XML_ErrorString(XML_ERROR_UNBOUND_PREFIX));
    if (impl.aborted) return fail(kAbortedError, "parsing aborted by the delegate");
    if (status != XML_STATUS_OK) {
        XML_Error code = XML_GetErrorCode(expat);
        const XML_LChar* text = XML_ErrorString(code);
        return fail(static_cast<int>(code), text ? text : "malformed XML");
    }
    if (report && delegate_) delegate_->didEndDocument(*this);
    return true;
}

void XmlParser::abortParsing() {
    if (!impl_ || impl_->aborted) return;
    impl_->aborted = true;
    impl_->stopped = true;
    if (impl_->expat) XML_StopParser(static_cast<XML_Parser>(impl_->expat), XML_FALSE);
}

std::pair<std::int64_t, std::int64_t> XmlParser::currentEventRange() const {
    if (!impl_ || !impl_->expat) return {0, 0};
    const auto expat = static_cast<XML_Parser>(impl_->expat);
    const auto begin = static_cast<std::int64_t>(XML_GetCurrentByteIndex(expat));
    return {begin, begin + XML_GetCurrentByteCount(expat)};
}

bool XmlParser::declaresOtherEncoding(std::string_view bytes) {
    if (bytes.size() >= 2 && ((bytes[0] == '\xFE' && bytes[1] == '\xFF') || (bytes[0] == '\xFF' && bytes[1] == '\xFE')))
        return true;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (bytes.substr(0, 5) != "<?xml") return false;
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return false;
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos) return false;
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return false;
    const std::string name = Text::lowercase(declaration.substr(open + 1, close - open - 1));
    return name != "utf-8" && name != "utf8";
}

namespace {

// The length of a character reference at i ("&#48;", "&#x1B;") whose character XML cannot
// carry; 0 for anything else, a well-formed reference to a legal character included.
std::size_t illegalReferenceAt(std::string_view s, std::size_t i) {
    if (s.substr(i, 2) != "&#") return 0;
    std::size_t k = i + 2;
    const bool hex = k < s.size() && s[k] == 'x';
    if (hex) ++k;
    const std::size_t digitsStart = k;
    std::uint64_t value = 0;
    for (; k < s.size() && s[k] != ';'; ++k) {
        const char c = s[k];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return 0;
        // Past U+10FFFF the value is illegal whatever follows; it only stops growing.
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    }
    if (k >= s.size() || k == digitsStart) return 0;
    if (value <= 0x10FFFF && Text::isXmlChar(static_cast<char32_t>(value))) return 0;
    return k + 1 - i;
}

}  // namespace

std::optional<XmlParser::Repair> XmlParser::repairCharacters(std::string_view bytes) {
    if (declaresOtherEncoding(bytes)) return std::nullopt;
    Repair repair;
    std::size_t kept = 0;  // bytes[kept, i) are copied as they are when the next repair comes
    const auto replace = [&](std::size_t i, std::size_t length) {
        if (repair.positions.empty()) repair.text.reserve(bytes.size());
        repair.text.append(bytes.substr(kept, i - kept));
        repair.positions.push_back(repair.text.size());
        repair.text += '?';
        kept = i + length;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        if (bytes[i] == '&') {
            if (const std::size_t n = illegalReferenceAt(bytes, i)) {
                replace(i, n);
                i += n;
                continue;
            }
        }
        const std::size_t n = Text::xmlCharLengthAt(bytes, i);
        if (n == 0) {
            replace(i, 1);
            ++i;
            continue;
        }
        i += n;
    }
    if (repair.positions.empty()) return std::nullopt;
    repair.text.append(bytes.substr(kept));
    return repair;
}

std::int64_t XmlParser::lineNumber() const {
    if (!impl_ || !impl_->expat) return 0;
    return static_cast<std::int64_t>(XML_GetCurrentLineNumber(static_cast<XML_Parser>(impl_->expat)));
}

}  // namespace pf
