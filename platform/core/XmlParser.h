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
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace pf {

class XmlParser;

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

    // Parses one whole document. Returns true when the document was well formed and
    // nobody aborted; on malformed input the events delivered before the fault stay
    // delivered, the delegate hears parseErrorOccurred and the result is false.
    bool parse(std::string_view bytes);
    bool parse(const Bytes& bytes);

    // Called from a delegate callback: no further events are delivered and parse()
    // returns false.
    void abortParsing();

    // The error of the last parse: 0 and empty after a successful one.
    int errorCode() const { return errorCode_; }
    const std::string& errorMessage() const { return errorMessage_; }
    // Position of the parse in the input (1-based line), valid during callbacks and
    // after a failed parse.
    std::int64_t lineNumber() const;

    struct Impl;

private:
    XmlParserDelegate* delegate_ = nullptr;
    bool processNamespaces_ = false;
    int errorCode_ = 0;
    std::string errorMessage_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pf
