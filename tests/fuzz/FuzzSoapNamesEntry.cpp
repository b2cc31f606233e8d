// The SOAP names target: the input chooses how a member-list reply is written (which prefixes
// and default namespaces carry the envelope's and the operator's names, unqualified fields,
// declarations shadowed and rebound below, types and nil marks under any prefix of the XML
// Schema instance namespace or of another), and every reader of SOAP replies must read it as
// it was meant, and so alike: the reply's dictionary (SoapReply::read), the one-pass rows
// (SoapReply::eachJudgedRow) and the blocking client, each spelling names by SoapReply::Names.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Configuration.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

namespace {

// The input as a stream of choices; past its end every choice is the first, and no chance is
// taken (so every loop of chances ends).
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    unsigned next(unsigned count) { return count == 0 ? 0 : (at_ < size_ ? data_[at_++] : 0u) % count; }
    bool chance(unsigned inSixteen) { return next(16) + inSixteen >= 16; }

private:
    const std::uint8_t* data_;
    std::size_t size_, at_ = 0;
};

constexpr const char* kEnvelope11 = "http://schemas.xmlsoap.org/soap/envelope/";
constexpr const char* kEnvelope12 = "http://www.w3.org/2003/05/soap-envelope";
constexpr const char* kDecoy = "urn:another";
const char* const kPrefixes[] = {"soap", "s", "SOAP-ENV", "soap11env", "tns", "ns1", "p", "i", "xsi", "a", "b"};

// A namespace an element or attribute is meant to be in: "" is none.
struct Target {
    std::string uri;
};

// Writes elements keeping the namespace declarations in scope, so that each name is written
// in the namespace meant for it by a prefix in scope, one declared on the spot (shadowing an
// outer one of that prefix), or the default namespace; decoy declarations rebind prefixes
// along the way.
class Writer {
public:
    Writer(Choices& c, std::string schemaInstance) : c_(c), schemaInstance_(std::move(schemaInstance)) {
        scopes_.push_back({{"", ""}});
    }

    // Opens an element of local name in uri; attributes are written by attribute() before
    // close() of the start tag.
    void open(const std::string& local, const std::string& uri) {
        pending_.clear();
        declared_.clear();
        used_.clear();
        scopes_.push_back(scopes_.back());
        // Some declarations that this element does not use, rebinding a prefix below.
        while (c_.chance(3)) {
            const std::string prefix = kPrefixes[c_.next(std::size(kPrefixes))];
            const unsigned pick = c_.next(4);
            const std::string bound = pick == 0 ? kDecoy : pick == 1 ? uri : pick == 2 ? schemaInstance_ : kEnvelope11;
            declare(prefix, bound);
        }
        const std::string name = nameIn(local, uri);
        out += "<" + name;
        out += pending_;
        pending_.clear();
        names_.push_back(name);
        if (c_.chance(2)) out += " ";
    }
    // An attribute of the element being opened, of local name in uri (never none here).
    void attribute(const std::string& local, const std::string& uri, const std::string& value) {
        std::string prefix;
        for (const auto& [p, u] : scopes_.back())
            if (!p.empty() && u == uri && (prefix.empty() || c_.chance(8))) prefix = p;
        if (prefix.empty() || c_.chance(3)) {
            prefix = freshPrefix();
            if (prefix.empty()) return;
            declare(prefix, uri);
            out += pending_;
            pending_.clear();
        }
        used_.insert(prefix);
        out += " " + prefix + ":" + local + "=\"" + value + "\"";
    }
    void close() { out += ">"; }
    void closeEmpty() {
        out += "/>";
        names_.pop_back();
        scopes_.pop_back();
    }
    void end() {
        out += "</" + names_.back() + ">";
        names_.pop_back();
        scopes_.pop_back();
    }
    void layout() {
        static const char* const kSpaces[] = {"", "", "\n", "\n  ", " ", "\r\n\t"};
        out += kSpaces[c_.next(std::size(kSpaces))];
    }

    std::string out;

private:
    // A prefix neither declared on the element being opened nor used by its names yet; ""
    // when there is none.
    std::string freshPrefix() {
        const auto free = [this](const std::string& p) { return !declared_.count(p) && !used_.count(p); };
        for (unsigned tries = 0; tries < 4; ++tries) {
            const std::string p = kPrefixes[c_.next(std::size(kPrefixes))];
            if (free(p)) return p;
        }
        for (const char* p : kPrefixes)
            if (free(p)) return p;
        return "";
    }
    void declare(const std::string& prefix, const std::string& uri) {
        if (declared_.count(prefix) || (!prefix.empty() && uri.empty())) return;
        declared_[prefix] = uri;
        scopes_.back()[prefix] = uri;
        pending_ += " xmlns" + (prefix.empty() ? std::string() : ":" + prefix) + "=\"" + uri + "\"";
    }
    // The element's name, written in uri.
    std::string nameIn(const std::string& local, const std::string& uri) {
        std::map<std::string, std::string>& scope = scopes_.back();
        const unsigned way = c_.next(4);
        if (way == 0 && !uri.empty()) {
            // A prefix in scope bound to uri, when there is one.
            for (const auto& [p, u] : scope)
                if (!p.empty() && u == uri && c_.chance(12)) {
                    used_.insert(p);
                    return p + ":" + local;
                }
        }
        if (way == 1 && !uri.empty()) {
            const std::string prefix = freshPrefix();
            if (!prefix.empty()) {
                declare(prefix, uri);
                used_.insert(prefix);
                return prefix + ":" + local;
            }
        }
        // The default namespace: as it is when it is uri, or declared anew here.
        if (scope[""] != uri || (way == 3 && !declared_.count(""))) declare("", uri);
        if (scope[""] != uri) {
            // Declared on this element already for another namespace: a prefix then.
            const std::string prefix = freshPrefix();
            if (uri.empty() || prefix.empty()) return local;  // cannot happen with the pool's size
            declare(prefix, uri);
            used_.insert(prefix);
            return prefix + ":" + local;
        }
        return local;
    }

    Choices& c_;
    const std::string schemaInstance_;
    std::vector<std::map<std::string, std::string>> scopes_;
    std::vector<std::string> names_;
    std::map<std::string, std::string> declared_;
    std::set<std::string> used_;
    std::string pending_;
};

// A field's text: no white space inside (each reader trims the pieces alike), references and
// characters beyond ASCII among it.
std::string textFrom(Choices& c) {
    static const char* const kPieces[] = {"张", "三", "李", "H", "1", "0", "&amp;", "&lt;", "&#x56DB;", "x", "Z", "9"};
    static const char* const kSpaces[] = {"", "", " ", "\n    ", "　"};
    std::string text = kSpaces[c.next(std::size(kSpaces))];
    for (unsigned n = c.next(6); n > 0; --n) text += kPieces[c.next(std::size(kPieces))];
    return text + kSpaces[c.next(std::size(kSpaces))];
}
// The text a field's written text is read as.
std::string readAs(std::string text) {
    for (const auto& [from, to] : {std::pair<std::string, std::string>{"&amp;", "&"}, {"&lt;", "<"}, {"&#x56DB;", "四"}})
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n')) text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
    const std::string wide = "　";
    if (text.starts_with(wide)) text.erase(0, wide.size());
    if (text.ends_with(wide)) text.erase(text.size() - wide.size());
    return text;
}

using Record = std::map<std::string, std::string>;
struct Reading {
    bool ok = false;
    std::vector<Record> records;
};
const char* const kFields[] = {"CYBH", "HYXM", "DZYX"};

// A record's known fields as one reader gives them: a field marked nil is "".
Record recordOf(const pf::Value& v) {
    Record r;
    if (!v.dict()) return r;
    for (const char* field : kFields) {
        const pf::Value* f = v.get(field);
        if (!f) continue;
        if (const std::string* s = f->string()) r[field] = *s;
        else if (f->dict() && f->dict()->find("_xsi:nil")) r[field] = "";
        else r[field] = "?";
    }
    return r;
}
std::vector<Record> recordsOf(const pf::Value* list) {
    std::vector<Record> out;
    if (!list) return out;
    if (const pf::Array* many = list->array()) {
        for (const pf::Value& each : *many) out.push_back(recordOf(each));
    } else {
        // A record of one, unwrapped: a text when it holds no field.
        out.push_back(recordOf(*list));
    }
    return out;
}

struct HeardRows final : pf::XmlFieldSink {
    std::vector<Record> records;
    void row(std::string_view) override { records.emplace_back(); }
    void field(std::string_view name, std::string_view text) override {
        for (const char* known : kFields)
            if (name == known && !records.empty()) records.back()[known] = std::string(text);
    }
    void dropRow() override { records.pop_back(); }
    void restart() override { records.clear(); }
};

}  // namespace

void soapNames(const std::uint8_t* data, std::size_t size) {
    Choices c(data, size);
    const std::string op = Configuration::shared().string(ConfigKey::kServiceNamespace);
    const std::string xsi(SoapReply::kSchemaInstanceNamespace);
    Writer w(c, xsi);
    Reading meant;

    // Where each name is meant to be: the envelope's in SOAP 1.1's namespace (now and then
    // SOAP 1.2's, which no reader takes), the rest in the operator's or in none.
    const bool soap11 = !c.chance(1);
    const std::string envelope = soap11 ? kEnvelope11 : kEnvelope12;
    const auto operatorOrNone = [&] { return c.chance(4) ? std::string() : op; };
    const bool success = !c.chance(2);
    meant.ok = soap11 && success;

    if (c.chance(8)) w.out += "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
    w.open("Envelope", envelope);
    w.close();
    w.layout();
    w.open("Body", envelope);
    w.close();
    w.layout();
    w.open("GetMemberListResponse", op);
    w.close();
    w.open("GetMemberListResult", operatorOrNone());
    if (c.chance(3)) w.attribute("type", xsi, "tns:MemberListResult");
    w.close();
    w.layout();
    w.open("Status", operatorOrNone());
    w.close();
    w.open("ReturnSuccess", operatorOrNone());
    if (c.chance(6)) w.attribute("type", xsi, "xsd:int");
    w.close();
    w.out += success ? "0" : "-1";
    w.end();
    w.open("ReturnMsg", operatorOrNone());
    w.close();
    w.out += textFrom(c);
    w.end();
    w.end();
    w.layout();
    w.open("MemberList", operatorOrNone());
    w.close();
    for (unsigned n = c.next(4); n > 0; --n) {
        w.layout();
        w.open("HY_JTCY", operatorOrNone());
        if (c.chance(2)) w.attribute("type", xsi, "tns:HY_JTCY");
        w.close();
        Record record;
        for (const char* field : kFields) {
            if (c.chance(2)) continue;
            // Now and then in another namespace: then no reader takes it for the field.
            const bool foreign = c.chance(1);
            w.open(field, foreign ? kDecoy : operatorOrNone());
            if (c.chance(5)) w.attribute("type", xsi, "xsd:string");
            const unsigned nil = c.next(6);
            if (nil == 0) {
                static const char* const kTrue[] = {"true", "1", " true "};
                w.attribute("nil", xsi, kTrue[c.next(std::size(kTrue))]);
                if (!foreign) record[field] = "";
                w.closeEmpty();
                continue;
            }
            // A nil of another namespace, or one that says false, leaves the field its text.
            if (nil == 1) {
                const bool decoy = c.chance(8);
                w.attribute("nil", decoy ? kDecoy : xsi, decoy && c.chance(8) ? "true" : "false");
            }
            const std::string text = textFrom(c);
            if (text.empty() && c.chance(8)) {
                w.closeEmpty();
            } else {
                w.close();
                w.out += text;
                w.end();
            }
            if (!foreign) record[field] = readAs(text);
        }
        w.end();
        meant.records.push_back(std::move(record));
    }
    w.layout();
    w.end();
    w.end();
    w.end();
    w.layout();
    w.end();
    w.layout();
    w.end();
    if (!meant.ok) meant.records.clear();

    const pf::Bytes reply(w.out.begin(), w.out.end());

    Reading tree;
    const auto judged = SoapReply::read(reply, "GetMemberList", reply_contracts::kOperatorStatus, {"HY_JTCY"});
    tree.ok = judged.ok();
    if (judged.ok()) {
        const pf::Value* list = judged.value()->get("MemberList");
        tree.records = recordsOf(list ? list->get("HY_JTCY") : nullptr);
    }

    Reading rows;
    HeardRows heard;
    rows.ok = SoapReply::eachJudgedRow(reply, "GetMemberList", "MemberList", "HY_JTCY", heard,
                                       reply_contracts::kOperatorStatus)
                  .ok();
    if (rows.ok) rows.records = std::move(heard.records);

    Reading blocking;
    ClientXMLObject::setRequestType(57);
    ClientXMLObject::sharedManager().handleXMLParamerAndWebServiceStausUseReturnData(reply, "Status");
    const pf::Value answer = ClientXMLObject::resultArray().at(0);
    const std::string status = answer.text("Web_Service_Status").value_or("");
    blocking.ok = status == "4";
    if (blocking.ok) blocking.records = recordsOf(answer.get("MemberList"));
    // A refusal is one to both: the blocking client says so with its own code.
    check(meant.ok || status == (soap11 ? "3" : "2"));

    check(tree.ok == meant.ok && tree.records == meant.records);
    check(rows.ok == meant.ok && rows.records == meant.records);
    check(blocking.ok == meant.ok && blocking.records == meant.records);
}

}  // namespace fuzz
