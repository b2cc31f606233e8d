#include "platform/core/XmlParser.h"

#include <expat.h>

#include <exception>
#include <limits>
#include <string_view>
#include <vector>

#include "platform/core/Limits.h"

namespace pf {

namespace {
// Separator expat puts between namespace URI, local name and prefix; a byte that cannot
// occur in a name or a URI.
constexpr char kNsSep = '\x01';
}  // namespace

struct XmlParser::Impl {
    struct Name {
        std::string local, uri, qualified;
    };

    XmlParser* owner = nullptr;
    XML_Parser expat = nullptr;
    bool aborted = false;
    bool tooDeep = false;
    bool entityDeclared = false;
    std::size_t depth = 0;
    // Buffers reused from one event to the next: the names of the open elements (an end
    // event hands on the names its start split), an attribute's name, the text, the
    // attributes.
    std::vector<Name> open;
    Name attributeName;
    std::string text;
    Dict attributes;
    // A delegate's exception must not unwind through expat's C frames: it is held here,
    // the parse is stopped, and it is thrown again once expat has returned.
    std::exception_ptr pending;

    ~Impl() {
        if (expat) XML_ParserFree(expat);
    }

    // Splits expat's name into n. Without namespace processing only n.local is filled
    // (the qualified name is the same text and the URI is empty).
    void split(const XML_Char* raw, Name& n) const {
        std::string_view s(raw);
        n.uri.clear();
        if (!owner->processNamespaces_) {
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
    const std::string& qualified(const Name& n) const { return owner->processNamespaces_ ? n.qualified : n.local; }

    template <class F>
    void guarded(F&& f) {
        if (aborted || tooDeep || entityDeclared || pending) return;
        try {
            f();
        } catch (...) {
            pending = std::current_exception();
            XML_StopParser(expat, XML_FALSE);
        }
    }

    static void onStart(void* ud, const XML_Char* name, const XML_Char** atts) {
        auto* self = static_cast<Impl*>(ud);
        self->guarded([&] {
            if (++self->depth > kMaxNestingDepth) {
                self->tooDeep = true;
                XML_StopParser(self->expat, XML_FALSE);
                return;
            }
            if (self->open.size() < self->depth) self->open.resize(self->depth);
            Name& n = self->open[self->depth - 1];
            self->split(name, n);
            auto* d = self->owner->delegate_;
            if (!d) return;
            if (!self->attributes.empty()) self->attributes.clear();
            Name& a = self->attributeName;
            for (int i = 0; atts[i]; i += 2) {
                self->split(atts[i], a);
                self->attributes.set(self->qualified(a), Value(atts[i + 1]));
            }
            d->didStartElement(*self->owner, n.local, n.uri, self->qualified(n), self->attributes);
        });
    }

    static void onEnd(void* ud, const XML_Char*) {
        auto* self = static_cast<Impl*>(ud);
        self->guarded([&] {
            const Name& n = self->open[--self->depth];
            if (auto* d = self->owner->delegate_) d->didEndElement(*self->owner, n.local, n.uri, self->qualified(n));
        });
    }

    // Replies never declare entities of their own; a declaration is how a document makes
    // itself expand (nested entities) or reach outside (external ones), so it is refused.
    static void onEntityDecl(void* ud, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                             const XML_Char*, const XML_Char*) {
        auto* self = static_cast<Impl*>(ud);
        self->entityDeclared = true;
        XML_StopParser(self->expat, XML_FALSE);
    }

    static void onText(void* ud, const XML_Char* s, int len) {
        auto* self = static_cast<Impl*>(ud);
        self->guarded([&] {
            if (auto* d = self->owner->delegate_) {
                self->text.assign(s, static_cast<std::size_t>(len));
                d->foundCharacters(*self->owner, self->text);
            }
        });
    }
};

XmlParser::XmlParser() = default;
XmlParser::~XmlParser() = default;

bool XmlParser::parse(const Bytes& bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool XmlParser::parse(std::string_view bytes) {
    impl_ = std::make_unique<Impl>();
    Impl& impl = *impl_;
    impl.owner = this;
    impl.expat = processNamespaces_ ? XML_ParserCreateNS(nullptr, kNsSep) : XML_ParserCreate(nullptr);
    errorCode_ = 0;
    errorMessage_.clear();
    if (!impl.expat) {
        errorCode_ = XML_ERROR_NO_MEMORY;
        errorMessage_ = XML_ErrorString(XML_ERROR_NO_MEMORY);
        if (delegate_) delegate_->parseErrorOccurred(*this, errorCode_, errorMessage_);
        return false;
    }
    if (processNamespaces_) XML_SetReturnNSTriplet(impl.expat, 1);
    XML_SetUserData(impl.expat, &impl);
    XML_SetElementHandler(impl.expat, &Impl::onStart, &Impl::onEnd);
    XML_SetCharacterDataHandler(impl.expat, &Impl::onText);
    XML_SetEntityDeclHandler(impl.expat, &Impl::onEntityDecl);

    if (delegate_) delegate_->didStartDocument(*this);

    XML_Status status = XML_STATUS_OK;
    std::string_view rest = bytes;
    constexpr std::size_t kChunk = static_cast<std::size_t>(std::numeric_limits<int>::max() / 2);
    while (!impl.aborted) {
        std::size_t n = rest.size() < kChunk ? rest.size() : kChunk;
        bool last = n == rest.size();
        status = XML_Parse(impl.expat, rest.data(), static_cast<int>(n), last ? XML_TRUE : XML_FALSE);
        rest.remove_prefix(n);
        if (status != XML_STATUS_OK || last) break;
    }

    if (impl.pending) std::rethrow_exception(impl.pending);
    if (impl.tooDeep || impl.entityDeclared) {
        errorCode_ = impl.tooDeep ? kTooDeepError : kEntityDeclarationError;
        errorMessage_ = impl.tooDeep ? "elements nested too deeply" : "entity declarations are not accepted";
        if (delegate_) delegate_->parseErrorOccurred(*this, errorCode_, errorMessage_);
        return false;
    }
    if (impl.aborted) {
        errorCode_ = kAbortedError;
        errorMessage_ = "parsing aborted by the delegate";
        if (delegate_) delegate_->parseErrorOccurred(*this, errorCode_, errorMessage_);
        return false;
    }
    if (status != XML_STATUS_OK) {
        XML_Error code = XML_GetErrorCode(impl.expat);
        errorCode_ = static_cast<int>(code);
        const XML_LChar* text = XML_ErrorString(code);
        errorMessage_ = text ? text : "malformed XML";
        if (delegate_) delegate_->parseErrorOccurred(*this, errorCode_, errorMessage_);
        return false;
    }
    if (delegate_) delegate_->didEndDocument(*this);
    return true;
}

void XmlParser::abortParsing() {
    if (!impl_ || impl_->aborted) return;
    impl_->aborted = true;
    if (impl_->expat) XML_StopParser(impl_->expat, XML_FALSE);
}

std::int64_t XmlParser::lineNumber() const {
    if (!impl_ || !impl_->expat) return 0;
    return static_cast<std::int64_t>(XML_GetCurrentLineNumber(impl_->expat));
}

}  // namespace pf
