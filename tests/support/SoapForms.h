/*
 * Writes one web-method reply as text in many XML spellings. Each SoapForm pairs a label with a
 * function that takes a bare method name and its result's inner XML and returns a complete
 * envelope. soapForms lists the spellings a reader has to accept, foreignEnvelopes those it has to
 * refuse. inForm works the other way round: it cuts the method name and inner XML out of a
 * finished soapReply text and hands them to a chosen form, so replies already written elsewhere
 * can be replayed in either list's forms.
 */
#pragma once
// One operator reply written the ways real SOAP 1.1 stacks write it: the same envelope and
// the same elements in the same namespaces, under other prefixes or default namespaces.
// Every reader must read each of them as it reads the operator's own form, and refuse the
// same reply in an envelope of another namespace.
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/SoapReplies.h"

namespace pf::test {

// soapReply spells the SOAP 1.1 and schema instance namespaces out itself, so those two constants
// have to stay equal to its text, or the forms stop being the same reply.
inline constexpr const char* kSoap11Namespace = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr const char* kSoap12Namespace = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr const char* kSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// inner (elements written without prefix) with every element name given prefix.
inline std::string withPrefix(const std::string& inner, const std::string& prefix) {
    // "<A>1</A>" with "tns:" becomes "<tns:A>1</tns:A>". Attributes and text are copied as they
    // stand, and the prefix has to bring its own colon.
    std::string out;
    out.reserve(inner.size() * 2);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        out += inner[i];
        if (inner[i] != '<') continue;
        // The slash of a closing tag is copied here and stepped over, so that the prefix lands
        // after it: "</tns:A>", not "<tns:/A>".
        if (i + 1 < inner.size() && inner[i + 1] == '/') out += inner[++i];
        // Only a letter or underscore starts a name here, so "<?" and "<!" stay without prefix.
        // The cast is needed because isalpha is undefined for negative char values, which UTF-8
        // bytes can be.
        if (i + 1 < inner.size() && (std::isalpha(static_cast<unsigned char>(inner[i + 1])) || inner[i + 1] == '_'))
            out += prefix;
    }
    return out;
}

// inner with its XML Schema instance attributes ("xsi:nil") under another prefix.
inline std::string schemaInstanceAs(std::string inner, const std::string& prefix) {
    // The leading space picks out attributes and is kept, since only the four characters after it
    // are replaced: " xsi:nil" with "i:" becomes " i:nil". The envelope around the result has to
    // declare the new prefix.
    for (std::size_t at = inner.find(" xsi:"); at != std::string::npos; at = inner.find(" xsi:", at + 1))
        inner.replace(at + 1, 4, prefix);
    return inner;
}

// write is a plain function pointer, so a form's lambda can't capture anything; whatever it needs
// comes from its two arguments or from constants. method is the bare name, to which the form
// itself adds "Response" and "Result".
struct SoapForm {
    const char* name;
    std::string (*write)(const std::string& method, const std::string& inner);
};

// The same reply in each form a peer may write it.
inline const std::vector<SoapForm>& soapForms() {
    // Built on the first call and kept for the rest of the process, so references to the list and
    // its entries stay valid.
    static const std::vector<SoapForm> forms = {
        {"the operator's own", [](const std::string& m, const std::string& inner) { return soapReply(m, inner); }},
        {"result elements prefixed tns:",
         [](const std::string& m, const std::string& inner) {
             // This envelope declares no default namespace, so a field left without tns: would
             // belong to no namespace at all; withPrefix keeps the fields in the operator's.
             return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"") +
                    kSoap11Namespace + "\" xmlns:tns=\"" + kOperatorNamespace + "\" xmlns:xsi=\"" +
                    kSchemaInstanceNamespace + "\"><soap:Body><tns:" + m +
                    "Response><tns:" + m + "Result>" + withPrefix(inner, "tns:") + "</tns:" + m + "Result></tns:" + m +
                    "Response></soap:Body></soap:Envelope>";
         }},
        {"an s: envelope",
         [](const std::string& m, const std::string& inner) {
             // The fields inherit the operator's namespace from the response element's xmlns. The
             // schema instance namespace is bound to i: alone, so an xsi:nil left in inner would
             // use an undeclared prefix.
             return std::string("<s:Envelope xmlns:s=\"") + kSoap11Namespace + "\" xmlns:i=\"" +
                    kSchemaInstanceNamespace + "\"><s:Body><" + m + "Response xmlns=\"" +
                    kOperatorNamespace + "\"><" + m + "Result>" + schemaInstanceAs(inner, "i:") + "</" + m +
                    "Result></" + m +
                    "Response></s:Body></s:Envelope>";
         }},
        {"a default-namespace envelope",
         [](const std::string& m, const std::string& inner) {
             // The response's own xmlns replaces the envelope's default for everything inside it;
             // without it the fields would fall into the SOAP namespace. The line breaks and
             // indents also give a reader blank text between the elements to pass over.
             return std::string("<?xml version=\"1.0\"?>\n<Envelope xmlns=\"") + kSoap11Namespace + "\" xmlns:xsi=\"" + kSchemaInstanceNamespace +
                    "\">\n  <Body>\n    <" +
                    m + "Response xmlns=\"" + kOperatorNamespace + "\">\n      <" + m + "Result>" + inner + "</" + m +
                    "Result>\n    </" + m + "Response>\n  </Body>\n</Envelope>\n";
         }},
        {"SOAP-ENV: with unqualified fields",
         [](const std::string& m, const std::string& inner) {
             // Only the response and result carry ns1:. With no default namespace declared, the
             // fields inside are in no namespace, so a reader that insists on the operator's
             // namespace for them finds none.
             return std::string("<?xml version='1.0' encoding='UTF-8'?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"") +
                    kSoap11Namespace + "\" xmlns:ns1=\"" + kOperatorNamespace + "\" xmlns:xsi=\"" +
                    kSchemaInstanceNamespace + "\"><SOAP-ENV:Body><ns1:" + m + "Response><ns1:" + m + "Result>" +
                    inner + "</ns1:" + m + "Result></ns1:" + m + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
         }},
        {"soap11env: with tns: throughout",
         [](const std::string& m, const std::string& inner) {
             // The names are qualified as in the first tns: form; what differs is the envelope's
             // prefix, the single-quoted declaration and the line break after it.
             return std::string("<?xml version='1.0' encoding='UTF-8'?>\n<soap11env:Envelope xmlns:soap11env=\"") +
                    kSoap11Namespace + "\" xmlns:tns=\"" + kOperatorNamespace +
                    "\" xmlns:xsi=\"" + kSchemaInstanceNamespace + "\"><soap11env:Body><tns:" + m + "Response><tns:" + m + "Result>" + withPrefix(inner, "tns:") +
                    "</tns:" + m + "Result></tns:" + m + "Response></soap11env:Body></soap11env:Envelope>";
         }},
    };
    return forms;
}

// A reply of the operator's own form (soapReply's) written in form; nothing for a body of
// another shape.
inline std::optional<std::string> inForm(const std::string& reply, const SoapForm& form) {
    // The response has to follow the body tag directly, as soapReply writes it; white space
    // between the two means no match.
    const std::string bodyStart = "<soap:Body><";
    const std::size_t body = reply.find(bodyStart);
    if (body == std::string::npos) return std::nullopt;
    const std::size_t nameAt = body + bodyStart.size();
    // The name ends at the space before xmlns or at the tag's end: "<LoginResponse xmlns=" gives
    // "LoginResponse".
    const std::size_t nameEnd = reply.find_first_of(" >", nameAt);
    const std::string response = reply.substr(nameAt, nameEnd - nameAt);
    // A fault in the body stops here, as its element name doesn't end in "Response".
    if (nameEnd == std::string::npos || !response.ends_with("Response")) return std::nullopt;
    // 8 is the length of "Response", so "LoginResponse" leaves "Login".
    const std::string method = response.substr(0, response.size() - 8);
    const std::string open = "<" + method + "Result>", close = "</" + method + "Result>";
    // The first opening tag and the last closing one bound the result, so an element of the same
    // name nested inside stays part of the inner XML.
    const std::size_t from = reply.find(open, nameEnd);
    const std::size_t to = reply.rfind(close);
    // The last condition keeps the length below from wrapping around. For an empty pair of tags it
    // holds with equality, and the form is written with "" inside.
    if (from != std::string::npos && to != std::string::npos && to >= from + open.size())
        return form.write(method, reply.substr(from + open.size(), to - from - open.size()));
    // A self-closed result counts as an empty one and is written as an opening and a closing tag.
    if (reply.find("<" + method + "Result />", nameEnd) != std::string::npos ||
        reply.find("<" + method + "Result/>", nameEnd) != std::string::npos)
        return form.write(method, "");
    return std::nullopt;
}

// The same reply in envelopes that are not SOAP 1.1's: each is refused, never read as data.
inline const std::vector<SoapForm>& foreignEnvelopes() {
    // These have the same type as soapForms, so inForm can write a reply in them too.
    static const std::vector<SoapForm> forms = {
        {"a SOAP 1.2 envelope",
         [](const std::string& m, const std::string& inner) {
             // The response and its fields are in the operator's namespace as usual; the
             // envelope's namespace is what marks this reply as foreign.
             return std::string("<soap:Envelope xmlns:soap=\"") + kSoap12Namespace + "\"><soap:Body><" + m +
                    "Response xmlns=\"" + kOperatorNamespace + "\"><" + m + "Result>" + inner + "</" + m + "Result></" +
                    m + "Response></soap:Body></soap:Envelope>";
         }},
        {"an envelope in no namespace",
         [](const std::string& m, const std::string& inner) {
             return "<Envelope><Body><" + m + "Response><" + m + "Result>" + inner + "</" + m + "Result></" + m +
                    "Response></Body></Envelope>";
         }},
        {"a soap: prefix never declared",
         [](const std::string& m, const std::string& inner) {
             // The tags look like the operator's own, but soap: is bound to nothing, so a reader
             // that compares prefixes instead of namespaces would take this for a real reply.
             return "<soap:Envelope><soap:Body><" + m + "Response><" + m + "Result>" + inner + "</" + m + "Result></" +
                    m + "Response></soap:Body></soap:Envelope>";
         }},
        {"a response in another namespace",
         [](const std::string& m, const std::string& inner) {
             // Here the envelope is in the SOAP 1.1 namespace and only the response, its result
             // and its fields are in a foreign one, so checking the envelope alone doesn't refuse
             // it.
             return std::string("<soap:Envelope xmlns:soap=\"") + kSoap11Namespace + "\"><soap:Body><x:" + m +
                    "Response xmlns:x=\"urn:another\"><x:" + m + "Result>" + withPrefix(inner, "x:") + "</x:" + m +
                    "Result></x:" + m + "Response></soap:Body></soap:Envelope>";
         }},
    };
    return forms;
}

}  // namespace pf::test
