/*
 * Assembles the XML text of SOAP requests by appending strings. Values come in through
 * XmlFragment::element, which tests and escapes them, while element and method names are appended
 * as given and must already be valid XML names. A refused value leaves no text, only a flag that
 * nesting passes upward, and write turns that flag into nullopt before it builds anything.
 * Parameters are therefore built first, and the result of write must be tested before it is used.
 */
#include "services/SoapEnvelope.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

// Works on one character at a time, so an ampersand it has written is never escaped again. Text
// that arrives already escaped is escaped once more: &lt; turns into &amp;lt;.
std::string SoapEnvelope::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

XmlFragment XmlFragment::element(std::string_view name, const std::optional<std::string>& value) {
    XmlFragment f;
    if (value && !pf::Text::isXmlSafe(*value)) {
        f.refused_ = true;
        return f;
    }
    // Room for two names, the five characters of the tags, and the value or the six of (null).
    // Escaping can outgrow this: ID with a&b reserves 12 and writes 16.
    f.xml_.reserve(name.size() * 2 + 5 + (value ? value->size() : 6));
    f.xml_ += '<';
    f.xml_ += name;
    f.xml_ += '>';
    // An empty string is a value and gives an empty element; an absent one gives (null).
    f.xml_ += value ? SoapEnvelope::escape(*value) : std::string("(null)");
    f.xml_ += "</";
    f.xml_ += name;
    f.xml_ += '>';
    return f;
}

XmlFragment XmlFragment::element(std::string_view name, const char* value) {
    return element(name, value ? std::optional<std::string>(value) : std::nullopt);
}

XmlFragment XmlFragment::integer(std::string_view name, std::int64_t value) {
    return element(name, std::optional<std::string>(std::to_string(value)));
}

XmlFragment XmlFragment::element(std::string_view name, const XmlFragment& children) {
    XmlFragment f;
    f.refused_ = children.refused_;
    f.xml_ += '<';
    f.xml_ += name;
    f.xml_ += '>';
    f.xml_ += children.xml_;
    f.xml_ += "</";
    f.xml_ += name;
    f.xml_ += '>';
    return f;
}

std::optional<std::string> SoapEnvelope::write(const std::string& serviceNamespace, const std::string& method,
                                               const XmlFragment& params, const std::optional<AuthValues>& auth,
                                               bool xmlDeclaration) {
    bool refused = params.refused();
    // These are plain strings, and the str() calls below drop a fragment's refused flag, so an
    // unsafe value has to be caught here.
    if (auth)
        for (const std::string& value : *auth) refused = refused || !pf::Text::isXmlSafe(value);
    if (refused) {
        pf::Log::write("SOAP request " + method + " not sent: a value holds characters XML cannot carry");
        return std::nullopt;
    }
    // Without a login key (LoginParameter::getRightGUID's "(null)" when the key request
    // failed) the service refuses the call and ends the sign-in: it is not sent.
    if (auth && (*auth)[0] == "(null)") {
        pf::Log::write("SOAP request " + method + " not sent: no login key");
        return std::nullopt;
    }
    // Goes between double quotes as an attribute value, where a bare quote would end it early.
    const std::string ns = escape(serviceNamespace);
    std::string out;
    if (xmlDeclaration) out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    out +=
        "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">";
    if (auth) {
        out += "<soap:Header><AuthHeader xmlns=\"" + ns + "\">";
        out += XmlFragment::element("GUID", (*auth)[0]).str();
        out += XmlFragment::element("FunName", (*auth)[1]).str();
        out += XmlFragment::element("random", (*auth)[2]).str();
        out += XmlFragment::element("Code", (*auth)[3]).str();
        out += "</AuthHeader></soap:Header>";
    }
    out += "<soap:Body>";
    if (!params.keepsEndTag()) {
        out += "<" + method + " xmlns=\"" + ns + "\" />";
    } else {
        out += "<" + method + " xmlns=\"" + ns + "\">" + params.str() + "</" + method + ">";
    }
    out += "</soap:Body></soap:Envelope>";
    return out;
}
