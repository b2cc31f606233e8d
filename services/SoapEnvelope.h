#pragma once
// The one writer of SOAP envelopes. Every text value is XML-escaped (& < > " ') on its
// way in; an absent text is written as "(null)", which the peers expect. Pieces of XML
// travel as XmlFragment, which can only be made from escaped values and other fragments,
// so a value can never open or close an element of its own.
//
// A value that XML cannot carry (a control character such as U+0001 or ESC, U+FFFE, bytes
// that are not UTF-8) is not written at all: the fragment is marked refused, every fragment
// made from it is refused too, and an envelope holding one is never written, so the request
// fails on its caller's failure path and nothing is sent.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A piece of XML built by the program from escaped values (parameter elements, item
// lists, report models).
class XmlFragment {
public:
    XmlFragment() = default;

    // <name>value</name> with the value escaped; "(null)" when absent.
    static XmlFragment element(std::string_view name, const std::optional<std::string>& value);
    static XmlFragment element(std::string_view name, const char* value);
    // <name>decimal</name>.
    static XmlFragment integer(std::string_view name, std::int64_t value);
    // <name>children</name>.
    static XmlFragment element(std::string_view name, const XmlFragment& children);
    // No parameters, for a method whose element a service wants as a start tag directly
    // followed by its end tag rather than self-closing.
    static XmlFragment noneWithEndTag() {
        XmlFragment f;
        f.endTag_ = true;
        return f;
    }

    XmlFragment& operator+=(const XmlFragment& other) {
        xml_ += other.xml_;
        refused_ = refused_ || other.refused_;
        return *this;
    }
    friend XmlFragment operator+(XmlFragment a, const XmlFragment& b) { return a += b; }

    const std::string& str() const { return xml_; }
    bool empty() const { return xml_.empty(); }
    // An empty method element holding this is written with its end tag.
    bool keepsEndTag() const { return endTag_ || !xml_.empty(); }
    // True when a value in it (at any depth) held characters XML cannot carry.
    bool refused() const { return refused_; }

private:
    std::string xml_;
    bool refused_ = false;
    bool endTag_ = false;
};

// The four values of the AuthHeader: GUID, FunName, random tag, Code.
using AuthValues = std::array<std::string, 4>;

class SoapEnvelope {
public:
    // & < > " ' as entity references.
    static std::string escape(std::string_view text);

    // The whole envelope, written without white space between tags: the optional XML
    // declaration, the envelope with the xsi, xsd and soap prefixes, the AuthHeader with the
    // four values when given, and the web-method element in the service namespace holding
    // params (self-closing, with one space before the slash, when there are none, unless
    // they are XmlFragment::noneWithEndTag()).
    // Nothing when params are refused or an AuthHeader value holds characters XML cannot
    // carry (logged with the method's name, never with the value).
    static std::optional<std::string> write(const std::string& serviceNamespace, const std::string& method,
                             const XmlFragment& params, const std::optional<AuthValues>& auth,
                             bool xmlDeclaration);
};
