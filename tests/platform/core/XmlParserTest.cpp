/*
 * Checks the streaming XML parser by feeding it short documents and comparing the events it
 * reports with expected lists. Recorder turns delegate callbacks into text lines and SinkRecorder
 * does the same for the sink interface, so one document can be run through both and the lists
 * compared. In both recorders text is gathered in a buffer and written out as one line when the
 * next tag arrives; Recorder also writes it out on an error. The tests cover name handling,
 * malformed input, aborting, the nesting limit, refused entity declarations, and parsers that run
 * after or inside one another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Limits.h"
#include "platform/core/XmlParser.h"

using namespace pf;

namespace {

// Records every event as one line, e.g. "start soap:Body" or "text a&b".
class Recorder : public XmlParserDelegate {
public:
    std::vector<std::string> events;
    std::vector<std::string> pieces;  // raw character pieces of the last element
    // Compared with the element name as delivered, so with namespace processing on it must be the
    // local name. Left empty it matches nothing, because an element name is not empty.
    std::string abortAt;
    Dict lastAttributes;
    // The code handed to the delegate, kept apart from the parser's own errorCode() so that tests
    // can compare the two. It is not reset between parses.
    int errorCode = 0;

    void didStartDocument(XmlParser&) override { events.push_back("begin"); }
    void didEndDocument(XmlParser&) override { events.push_back("end"); }
    // The uri and qualified name are written only when they add something: with namespaces split
    // the line is "start E {urn:s} as s:E", without it is just "start soap:Body".
    void didStartElement(XmlParser& p, const std::string& name, const std::string& uri,
                         const std::string& qname, const Dict& attributes) override {
        // Text before this tag must be written first, or it would appear inside the new element.
        flush();
        events.push_back("start " + name + (uri.empty() ? "" : " {" + uri + "}") +
                         (qname != name ? " as " + qname : ""));
        lastAttributes = attributes;
        // Aborting comes after the push, so the element that triggers it is still in the list.
        if (name == abortAt) p.abortParsing();
    }
    // One run of text may come in several calls, so it is joined here and judged as a whole in
    // flush().
    void foundCharacters(XmlParser&, const std::string& text) override {
        pieces.push_back(text);
        text_ += text;
    }
    void didEndElement(XmlParser&, const std::string& name, const std::string&, const std::string&) override {
        flush();
        events.push_back("/" + name);
    }
    void parseErrorOccurred(XmlParser&, int code, const std::string&) override {
        // Text read before the failure would otherwise be lost: "<a>1 & 2</a>" has to give "text 1
        // " ahead of "error".
        flush();
        errorCode = code;
        events.push_back("error");
    }

private:
    // Runs made only of spaces, newlines and tabs leave no event, so indentation does not matter.
    // Other text keeps its surrounding blanks. The buffer is emptied either way, so skipped blanks
    // cannot leak into the next run.
    void flush() {
        if (text_.find_first_not_of(" \n\t") != std::string::npos) events.push_back("text " + text_);
        text_.clear();
    }
    std::string text_;
};

// depth elements "a", each inside the one before.
std::string nested(std::size_t depth) {
    std::string s;
    // All the opening tags come first, then all the closing ones: a depth of 2 gives
    // "<a><a></a></a>".
    for (std::size_t i = 0; i < depth; ++i) s += "<a>";
    for (std::size_t i = 0; i < depth; ++i) s += "</a>";
    return s;
}

}  // namespace

TEST(XmlParser, DeliversQualifiedNamesAttributesAndJoinedEntityText) {
    Recorder r;
    XmlParser p;
    p.setDelegate(&r);
    ASSERT_TRUE(p.parse(std::string_view(
        R"(<?xml version="1.0" encoding="utf-8"?>)"
        R"(<soap:Envelope xmlns:soap="http://schemas.xmlsoap.org/soap/envelope/"><soap:Body>)"
        R"(<M xmlns="http://t/" id="7">R&amp;D &lt;中文&gt;</M></soap:Body></soap:Envelope>)")));
    // Namespace processing is off here, so prefixes stay in the names and no uri is reported, even
    // though the document declares both.
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "start soap:Envelope", "start soap:Body", "start M",
                                                  "text R&D <中文>", "/M", "/soap:Body", "/soap:Envelope",
                                                  "end"}));
    EXPECT_GT(r.pieces.size(), 1u) << "entity references split the text into pieces";
    // Each start overwrites lastAttributes, so these belong to M, the last element opened. The
    // xmlns declaration counts as an ordinary attribute in this mode.
    EXPECT_EQ(r.lastAttributes, (Dict{{"xmlns", "http://t/"}, {"id", "7"}}));
    EXPECT_EQ(p.errorCode(), 0);
}

TEST(XmlParser, NamespaceProcessingSplitsNames) {
    Recorder r;
    XmlParser p;
    p.setShouldProcessNamespaces(true);
    p.setDelegate(&r);
    // The default namespace on B ends with B. C therefore has no uri, and its line is a plain
    // "start C".
    ASSERT_TRUE(p.parse(std::string_view(R"(<s:E xmlns:s="urn:s"><B xmlns="urn:d"/><C/></s:E>)")));
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "start E {urn:s} as s:E", "start B {urn:d}", "/B",
                                                  "start C", "/C", "/E", "end"}));
}

TEST(XmlParser, MalformedInputKeepsEarlierEventsAndFails) {
    struct Case { std::string xml; std::vector<std::string> events; };
    // In order: a closing tag that does not match the open c, a bare ampersand, no root element at
    // all, a second root, and a byte that is not valid UTF-8. Even the empty document reports
    // "begin" before its error.
    for (const auto& c : {
             Case{"<a><b>x</b><c></a>", {"begin", "start a", "start b", "text x", "/b", "start c", "error"}},
             Case{"<a>1 & 2</a>", {"begin", "start a", "text 1 ", "error"}},
             Case{"", {"begin", "error"}},
             Case{"<a/><b/>", {"begin", "start a", "/a", "error"}},
             Case{"<a>\xff</a>", {"begin", "start a", "error"}},
         }) {
        Recorder r;
        XmlParser p;
        p.setDelegate(&r);
        EXPECT_FALSE(p.parse(std::string_view(c.xml))) << c.xml;
        EXPECT_EQ(r.events, c.events) << c.xml;
        EXPECT_NE(p.errorCode(), 0);
        EXPECT_FALSE(p.errorMessage().empty());
    }
}

TEST(XmlParser, AbortFromCallbackStopsEvents) {
    Recorder r;
    r.abortAt = "b";
    XmlParser p;
    p.setDelegate(&r);
    EXPECT_FALSE(p.parse(std::string_view("<a><b>text</b><c/></a>")));
    // Neither the text inside b nor any closing tag follows the abort. It is reported like a
    // failure: parse() returns false and the delegate hears "error".
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "start a", "start b", "error"}));
    EXPECT_EQ(r.errorCode, XmlParser::kAbortedError);

    // The same parser runs a fresh parse afterwards.
    r.abortAt.clear();
    // The recorder only appends, so the first run's events must be dropped before the second is
    // compared.
    r.events.clear();
    EXPECT_TRUE(p.parse(Bytes{'<', 'x', '/', '>'}));
    EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "start x", "/x", "end"}));
}

TEST(XmlParser, NestingDeeperThanTheLimitEndsTheParseWithAnError) {
    Recorder ok;
    XmlParser parser;
    parser.setDelegate(&ok);
    // Exactly kMaxNestingDepth levels still pass, so the limit is inclusive. The second document
    // has to be deeper than the limit for the rest of the test to mean anything.
    EXPECT_TRUE(parser.parse(nested(kMaxNestingDepth)));
    Recorder deep;
    parser.setDelegate(&deep);
    EXPECT_FALSE(parser.parse(nested(100000)));
    EXPECT_EQ(parser.errorCode(), XmlParser::kTooDeepError);
    EXPECT_EQ(deep.errorCode, XmlParser::kTooDeepError);
    // The starts up to the limit were delivered, nothing after.
    EXPECT_EQ(std::count(deep.events.begin(), deep.events.end(), "start a"), static_cast<long>(kMaxNestingDepth));
    EXPECT_EQ(deep.events.back(), "error");
}

TEST(XmlParser, EntityDeclarationsAreRefused) {
    // Nested entities (a small document expanding to gigabytes) and external ones.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;\">]><l>&c;</l>";
    const std::string external =
        "<?xml version=\"1.0\"?><!DOCTYPE f [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><f>&x;</f>";
    for (const auto& doc : {laughs, external}) {
        Recorder r;
        XmlParser parser;
        parser.setDelegate(&r);
        EXPECT_FALSE(parser.parse(doc));
        EXPECT_EQ(parser.errorCode(), XmlParser::kEntityDeclarationError);
        // The refusal comes while the declarations are being read, so the root element is never
        // reported.
        EXPECT_EQ(r.events, (std::vector<std::string>{"begin", "error"}));
    }
    // The predefined entities and character references still read.
    Recorder plain;
    XmlParser parser;
    parser.setDelegate(&plain);
    // A DOCTYPE without entity declarations is accepted. The character reference &#x4E2D; arrives
    // as the character 中, joined to the text around it.
    EXPECT_TRUE(parser.parse("<!DOCTYPE p><p>a&amp;b&#x4E2D;</p>"));
    EXPECT_EQ(plain.events, (std::vector<std::string>{"begin", "start p", "text a&b中", "/p", "end"}));
}

namespace {

// Records a sink's events in the delegate recorder's words, so both can be compared.
class SinkRecorder final : public XmlEventSink {
public:
    // The parser is held by reference, so it must outlive the recorder. It must also be the one
    // that runs the parse, or abortAt would stop a different parser.
    explicit SinkRecorder(XmlParser& parser) : parser_(parser) {}
    std::vector<std::string> events;
    std::string abortAt;
    std::string throwAt;

    void startElement(std::string_view name, const char* const* atts) override {
        flush();
        std::string line = "start " + std::string(name);
        // The array alternates names and values and ends with a null name, hence the step of two.
        // Recorder leaves attributes out of its start lines, so only documents without attributes
        // give equal lists from both recorders.
        for (int i = 0; atts[i]; i += 2) line += std::string(" ") + atts[i] + "=" + atts[i + 1];
        // Recorded before the abort and the throw below, so the element that stops the parse is
        // still listed.
        events.push_back(line);
        if (name == abortAt) parser_.abortParsing();
        if (name == throwAt) throw std::runtime_error("sink failed");
    }
    // Text is written out only by the next tag. If the parse stops first, the pending text stays
    // unrecorded, unlike in Recorder, which also flushes on an error.
    void characters(std::string_view text) override { text_ += text; }
    void endElement(std::string_view name) override {
        flush();
        events.push_back("/" + std::string(name));
    }

private:
    void flush() {
        if (text_.find_first_not_of(" \n\t") != std::string::npos) events.push_back("text " + text_);
        text_.clear();
    }
    XmlParser& parser_;
    std::string text_;
};

// Runs the document through a delegate with namespaces off and returns its events in the form
// SinkRecorder produces; ok and code carry the outcome back to the caller.
std::vector<std::string> delegateEvents(const std::string& xml, bool& ok, int& code) {
    Recorder r;
    XmlParser p;
    p.setDelegate(&r);
    ok = p.parse(xml);
    code = p.errorCode();
    std::vector<std::string> out;
    // SinkRecorder writes no lines for the beginning, the end or an error, so these are taken out
    // before comparing.
    for (const auto& e : r.events)
        if (e != "begin" && e != "end" && e != "error") out.push_back(e);
    return out;
}

}  // namespace

TEST(XmlParser, ASinkHearsWhatADelegateHearsUnderTheSameChecks) {
    struct Case { std::string xml; bool ok; int code; };
    // A code of -1 means the parse must fail but the exact code is not fixed here; it still has to
    // equal the one the delegate run gave. The two nested cases sit on either side of the limit.
    for (const auto& c : {
             Case{"<soap:Body><M>R&amp;D\n 中文 <![CDATA[<x>]]></M><N/></soap:Body>", true, 0},
             Case{"<a><b>x</b><c></a>", false, -1},
             Case{"", false, -1},
             Case{nested(kMaxNestingDepth), true, 0},
             Case{nested(kMaxNestingDepth + 1), false, XmlParser::kTooDeepError},
             Case{"<!DOCTYPE l [<!ENTITY a \"aa\">]><l>&a;</l>", false, XmlParser::kEntityDeclarationError},
             Case{"<!DOCTYPE f [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><f>&x;</f>", false,
                  XmlParser::kEntityDeclarationError},
         }) {
        bool delegateOk = false;
        int delegateCode = 0;
        const auto expected = delegateEvents(c.xml, delegateOk, delegateCode);
        XmlParser p;
        // The sink path never processes namespaces.
        p.setShouldProcessNamespaces(true);
        // The expected list was made with namespaces off, so equal lists show that the setting
        // above had no effect on the sink.
        SinkRecorder sink(p);
        // The nested documents are long, so a failure message shows only their first 60
        // characters.
        EXPECT_EQ(p.parse(c.xml, sink), c.ok) << c.xml.substr(0, 60);
        EXPECT_EQ(delegateOk, c.ok);
        if (c.code >= 0) {
            EXPECT_EQ(p.errorCode(), c.code);
        }
        EXPECT_EQ(p.errorCode(), delegateCode);
        EXPECT_EQ(sink.events, expected) << c.xml.substr(0, 60);
    }

    // Attributes arrive in document order as name/value pairs.
    XmlParser p;
    SinkRecorder sink(p);
    ASSERT_TRUE(p.parse(std::string_view(R"(<r xmlns:q="urn:q" q:id="7" b="&lt;"/>)"), sink));
    // The prefix q stays in the attribute name, the namespace declaration is passed on as an
    // attribute, and &lt; has already become "<".
    EXPECT_EQ(sink.events, (std::vector<std::string>{"start r xmlns:q=urn:q q:id=7 b=<", "/r"}));
}

TEST(XmlParser, ASinkStopsTheParseByAbortingOrThrowing) {
    XmlParser p;
    SinkRecorder aborting(p);
    aborting.abortAt = "b";
    EXPECT_FALSE(p.parse(std::string_view("<a><b>t</b><c/></a>"), aborting));
    EXPECT_EQ(p.errorCode(), XmlParser::kAbortedError);
    EXPECT_EQ(aborting.events, (std::vector<std::string>{"start a", "start b"}));

    // The exception leaves expat first and reaches the caller; the parser reads on after.
    SinkRecorder throwing(p);
    throwing.throwAt = "b";
    // The exception comes out of parse() itself with its type intact, and the same parser then
    // reads "<x/>" with a new sink.
    EXPECT_THROW(p.parse(std::string_view("<a><b>t</b><c/></a>"), throwing), std::runtime_error);
    EXPECT_EQ(throwing.events, (std::vector<std::string>{"start a", "start b"}));
    SinkRecorder fine(p);
    EXPECT_TRUE(p.parse(std::string_view("<x/>"), fine));
    EXPECT_EQ(fine.events, (std::vector<std::string>{"start x", "/x"}));
}

TEST(XmlParser, EachParseStartsCleanAfterFailuresStopsAndTheOtherNameMode) {
    // Parses one after another on this thread, each after a different way of ending the one
    // before: every one hears exactly its own document.
    const auto events = [](const std::string& xml, bool namespaces, bool& ok) {
        // Recorder and parser are new in every call, so only state kept outside them could pass
        // from one parse to the next.
        Recorder r;
        XmlParser p;
        p.setShouldProcessNamespaces(namespaces);
        p.setDelegate(&r);
        ok = p.parse(xml);
        return r.events;
    };
    const std::vector<std::string> plain = {"begin", "start s:E", "start B", "text 1", "/B", "/s:E", "end"};
    const std::vector<std::string> split = {"begin", "start E {urn:s} as s:E", "start B", "text 1", "/B", "/E", "end"};
    const std::string doc = R"(<s:E xmlns:s="urn:s"><B>1</B></s:E>)";
    bool ok = false;
    // The last entry is the valid document itself, so a successful parse is also tried as the one
    // that comes before.
    const std::vector<std::string> before = {"<a><b>x</b><c></a>", "<!DOCTYPE l [<!ENTITY a \"a\">]><l/>",
                                             nested(kMaxNestingDepth + 1), "<a>\xff</a>", doc};
    for (const std::string& earlier : before) {
        for (bool namespaces : {false, true}) {
            // Only what this parse leaves behind matters. Its events are ignored and ok is
            // overwritten by the next call.
            events(earlier, namespaces, ok);
            // Reading the same document in one mode and then the other also covers a direct change
            // of mode between two parses.
            EXPECT_EQ(events(doc, false, ok), plain);
            EXPECT_TRUE(ok);
            EXPECT_EQ(events(doc, true, ok), split);
            EXPECT_TRUE(ok);
        }
    }

    // A failed parser keeps its position while another one reads.
    Recorder r;
    XmlParser failed;
    failed.setDelegate(&r);
    EXPECT_FALSE(failed.parse(std::string_view("<a>\n<b>\n</a>")));
    EXPECT_EQ(events(doc, false, ok), plain);
    EXPECT_EQ(failed.lineNumber(), 3);

    // A parse started from a callback of another one reads its own document, and the outer
    // one reads on.
    struct Nesting : Recorder {
        // Copied out of the callback, because the nested recorder is gone once the callback
        // returns.
        std::vector<std::string> inner;
        void didStartElement(XmlParser& p, const std::string& name, const std::string& uri, const std::string& qname,
                             const Dict& attributes) override {
            Recorder::didStartElement(p, name, uri, qname, attributes);
            // Only B starts the inner parse, so it runs once, in the middle of the outer document
            // and before the text "1" has been read.
            if (name != "B") return;
            Recorder nestedRecorder;
            XmlParser nestedParser;
            nestedParser.setDelegate(&nestedRecorder);
            EXPECT_TRUE(nestedParser.parse(std::string_view("<x>y</x>")));
            inner = nestedRecorder.events;
        }
    } outer;
    XmlParser p;
    p.setDelegate(&outer);
    EXPECT_TRUE(p.parse(doc));
    EXPECT_EQ(outer.events, plain);
    EXPECT_EQ(outer.inner, (std::vector<std::string>{"begin", "start x", "text y", "/x", "end"}));
}
