#pragma once
// Event-driven XML parser over expat. The delegate hears the document's start, each
// element start (with its attributes), each piece of character data, each element end,
// the document's end and any error, in document order.
//
// Without namespace processing (the default) element names arrive as written, prefix
// included ("soap:Envelope"), and the namespace URI is empty. With namespace processing,
// elementName is the local name, namespaceURI the URI and qualifiedName the prefixed
// name as written.
//
// Elements nested deeper than pf::kMaxNestingDepth end the parse with kTooDeepError; a
// document that declares an entity of its own (the way to make a small document expand,
// or reach for outside files) ends it with kEntityDeclarationError.
//
// Character data may arrive in several pieces for one run of text, e.g. around entity
// references or across line ends; a delegate that wants the whole text joins the pieces.
//
// Readers that build values of their own listen through an XmlEventSink instead: the same
// pass over expat with the same checks and errors, but names and text arrive as views
// into the parser's buffers and attributes as expat's list, so no event makes a copy.
//
// A reader of documents whose names matter by their namespace (SOAP replies) reads with
// XmlNames: the pass reads the namespace declarations itself and hands on every element and
// attribute name as the reader's own spelling of it, whatever prefix the document chose
// (see XmlNames); the declarations are no attributes then.
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Limits.h"
#include "platform/core/Value.h"

namespace pf {

class XmlParser;

// How a reader spells the names of a document read by their namespaces: a name in
// one of the namespaces listed is that namespace's prefix here followed by its local name
// ("soap:" + "Body", "" + "GetMemberListResult"), whatever prefix, or default namespace,
// the document wrote it with; a name in no namespace is its local name; a name in any
// other namespace is "?:" and its local name, which no reader asks for (nor could a
// document write it). A prefix the document uses
// without declaring it makes the document malformed.
struct XmlNames {
    // Each namespace's URI and the prefix its names get.
    std::span<const std::pair<std::string_view, std::string_view>> namespaces;
};

class XmlParserDelegate {
public:
    virtual ~XmlParserDelegate() = default;
    virtual void didStartDocument(XmlParser&) {}
    virtual void didEndDocument(XmlParser&) {}
    virtual void didStartElement(XmlParser&, const std::string& /*elementName*/,
                                 const std::string& /*namespaceURI*/,
                                 const std::string& /*qualifiedName*/, const Dict& /*attributes*/) {}
    virtual void foundCharacters(XmlParser&, const std::string& /*text*/) {}
    virtual void didEndElement(XmlParser&, const std::string& /*elementName*/,
                               const std::string& /*namespaceURI*/,
                               const std::string& /*qualifiedName*/) {}
    virtual void parseErrorOccurred(XmlParser&, int /*code*/, const std::string& /*message*/) {}
};

// The cheaper listener of parse(bytes, sink). Every view and pointer is valid only during
// the call. Names arrive as written, prefix included; attributes as name, value, name,
// value, ..., ending in a null pointer. parse() calls the operations of the sink's own
// class directly: a sink may derive from this class or just have the same operations.
class XmlEventSink {
public:
    virtual ~XmlEventSink() = default;
    virtual void startElement(std::string_view /*name*/, const char* const* /*attributes*/) {}
    virtual void characters(std::string_view /*text*/) {}
    virtual void endElement(std::string_view /*name*/) {}
};

namespace xml_pass {

// Whether a piece of text holds only ASCII spaces, tabs and line ends: the indents and line
// breaks between elements, which every reader trims away. The first other byte ends the
// look, so a field's text costs a comparison or two.
inline bool onlyAsciiSpace(std::string_view s) {
    for (const char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\r') return false;
    return true;
}

// What one pass keeps while it runs, shared by the event functions of every sink class.
struct State {
    void* sink = nullptr;
    void* expat = nullptr;
    // Set by whatever ends the pass early; no event is delivered after it.
    bool stopped = false;
    bool aborted = false;
    bool tooDeep = false;
    bool entityDeclared = false;
    // A sink's exception must not unwind through expat's C frames: it is held here, the
    // pass is stopped, and it is thrown again once expat has returned.
    std::exception_ptr pending;
    // The names of the open elements as their starts gave them: the end event hands on
    // the same view without measuring the name again.
    std::vector<std::string_view> open;
    std::size_t depth = 0;

    // With XmlNames: how names are spelt, the spelling of each open element's name that is
    // not spelt as written (its place never moves while the element is open), and the
    // attributes of the element starting, spelt alike, as name, value, ..., null.
    const XmlNames* names = nullptr;
    std::deque<std::string> spelt;
    std::vector<std::string> attributeNames;
    std::vector<const char*> attributes;
    // The namespace declarations in force, innermost last: the prefix ("" for the default
    // namespace), the depth of the element declaring it and how its names are spelt (an
    // index of names->namespaces, or one of the kSpelt constants).
    struct Binding {
        std::string prefix;
        std::size_t depth;
        int spelling;
    };
    static constexpr int kSpeltUnqualified = -1, kSpeltOther = -2;
    std::vector<Binding> bindings;
    // Set when a name uses a prefix no declaration binds (or a declaration undoes one).
    bool unboundPrefix = false;

    void stopTooDeep();
    void hold(std::exception_ptr e);
    // The name expat gave the element opening at depth d with attributes atts (the
    // namespace declarations among them bind from this element on), spelt by names; the
    // pass is stopped when the name's prefix is bound by no declaration.
    std::string_view spell(std::size_t d, const char* name, const char** atts);
    // The attributes expat gave without the namespace declarations, their names spelt by
    // names.
    const char* const* spellAttributes(const char** atts);
};

// expat's event functions for one sink class; every check on elements is made here. With
// Spelt (a pass with XmlNames) each name is spelt before the sink hears it.
template <class Sink, bool Spelt = false>
struct Events {
    static void onStart(void* ud, const char* name, const char** atts) {
        State& p = *static_cast<State*>(ud);
        if (p.stopped) return;
        if (p.depth >= kMaxNestingDepth) {
            p.stopTooDeep();
            return;
        }
        try {
            if (p.open.size() <= p.depth) p.open.resize(p.depth + 1);
            if constexpr (Spelt) {
                const std::string_view n = p.spell(p.depth, name, atts);
                if (p.stopped) return;
                p.open[p.depth++] = n;
                static_cast<Sink*>(p.sink)->startElement(n, atts[0] ? p.spellAttributes(atts) : atts);
            } else {
                const std::string_view n(name);
                p.open[p.depth++] = n;
                static_cast<Sink*>(p.sink)->startElement(n, atts);
            }
        } catch (...) {
            p.hold(std::current_exception());
        }
    }
    static void onEnd(void* ud, const char* name) {
        State& p = *static_cast<State*>(ud);
        if (p.stopped) return;
        // expat hands the end the name buffer of its start while the element is open; a name
        // spelt as written is expat's own, which its end hands on again.
        std::string_view n = p.open[--p.depth];
        bool same = n.data() == name;
        if constexpr (Spelt) same = same || (p.depth < p.spelt.size() && n.data() == p.spelt[p.depth].data());
        if (!same) n = std::string_view(name);
        try {
            static_cast<Sink*>(p.sink)->endElement(n);
        } catch (...) {
            p.hold(std::current_exception());
        }
    }
    static void onText(void* ud, const char* s, int len) {
        State& p = *static_cast<State*>(ud);
        if (p.stopped) return;
        try {
            static_cast<Sink*>(p.sink)->characters(std::string_view(s, static_cast<std::size_t>(len)));
        } catch (...) {
            p.hold(std::current_exception());
        }
    }
};

// The same for a pass with XmlNames.
template <class Sink>
using SpeltEvents = Events<Sink, true>;

using StartFn = void (*)(void*, const char*, const char**);
using EndFn = void (*)(void*, const char*);
using TextFn = void (*)(void*, const char*, int);

}  // namespace xml_pass

class XmlParser {
public:
    // Error code reported when a delegate stopped the parse with abortParsing().
    static constexpr int kAbortedError = 512;
    // Error code reported when elements nest deeper than pf::kMaxNestingDepth.
    static constexpr int kTooDeepError = 513;
    // Error code reported for a document that declares an entity.
    static constexpr int kEntityDeclarationError = 514;

    XmlParser();
    ~XmlParser();
    XmlParser(const XmlParser&) = delete;
    XmlParser& operator=(const XmlParser&) = delete;

    // The delegate is not owned and must outlive parse().
    void setDelegate(XmlParserDelegate* delegate) { delegate_ = delegate; }
    XmlParserDelegate* delegate() const { return delegate_; }

    bool shouldProcessNamespaces() const { return processNamespaces_; }
    void setShouldProcessNamespaces(bool on) { processNamespaces_ = on; }
    // With names (not owned; it must outlive parse()), the delegate hears every element and
    // attribute name spelt by them as elementName and qualifiedName, the URI empty, whatever
    // shouldProcessNamespaces() says.
    void setNames(const XmlNames* names) { names_ = names; }

    // Parses one whole document. Returns true when the document was well formed and
    // nobody aborted; on malformed input the events delivered before the fault stay
    // delivered, the delegate hears parseErrorOccurred and the result is false.
    bool parse(std::string_view bytes);
    bool parse(const Bytes& bytes);
    // Parses one whole document for a sink, without namespace processing whatever
    // shouldProcessNamespaces() says, with the same nesting bound, entity refusal, errors
    // and abortParsing(). The delegate hears nothing.
    template <class Sink>
    bool parse(std::string_view bytes, Sink& sink) {
        using E = xml_pass::Events<Sink>;
        return run(bytes, &sink, &E::onStart, &E::onEnd, &E::onText, nullptr, false, false);
    }
    // The same with names read by their namespaces, spelt by names.
    template <class Sink>
    bool parse(std::string_view bytes, Sink& sink, const XmlNames& names) {
        using E = xml_pass::SpeltEvents<Sink>;
        return run(bytes, &sink, &E::onStart, &E::onEnd, &xml_pass::Events<Sink>::onText, &names, false, false);
    }

    // Called from a delegate callback: no further events are delivered and parse()
    // returns false.
    void abortParsing();

    // The error of the last parse: 0 and empty after a successful one.
    int errorCode() const { return errorCode_; }
    const std::string& errorMessage() const { return errorMessage_; }
    // Position of the parse in the input (1-based line), valid during callbacks and
    // after a failed parse.
    std::int64_t lineNumber() const;
    // During a callback: the bytes of the input the current event was made from, as the
    // offset of its first byte and the offset just past its last (an element's start tag
    // in its start, its end tag, or the whole tag of an empty element, in its end).
    std::pair<std::int64_t, std::int64_t> currentEventRange() const;

    // A document whose only fault may be characters XML cannot carry, made readable.
    struct Repair {
        std::string text;
        // The offsets in text of the pieces replaced, ascending.
        std::vector<std::size_t> positions;
    };
    // Replaces each piece of the document XML cannot carry (a byte that is not UTF-8, a
    // character outside pf::Text::isXmlChar, a character reference to one such as "&#0;")
    // with one "?", so the text never grows and every replacement lies inside the element
    // that held the piece. Nothing when there is no such piece, or when the document is
    // not UTF-8 by its own account (a UTF-16 byte-order mark or another declared encoding).
    static std::optional<Repair> repairCharacters(std::string_view bytes);
    // Whether the document says it is in an encoding other than UTF-8: a UTF-16 byte-order
    // mark, or an XML declaration naming another encoding.
    static bool declaresOtherEncoding(std::string_view bytes);

    struct Impl;

private:
    // The one pass over expat under both kinds of listener. With report set, the
    // delegate hears the document's start, its end or the error.
    // With names, names are spelt by them, the namespace declarations read by the pass itself
    // (namespaces, expat's own processing, is then off).
    bool run(std::string_view bytes, void* sink, xml_pass::StartFn, xml_pass::EndFn, xml_pass::TextFn,
             const XmlNames* names, bool namespaces, bool report);

    XmlParserDelegate* delegate_ = nullptr;
    const XmlNames* names_ = nullptr;
    bool processNamespaces_ = false;
    int errorCode_ = 0;
    std::string errorMessage_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
