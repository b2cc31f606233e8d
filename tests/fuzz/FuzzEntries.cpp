/*
 * Feeds one raw input to the platform, foundation and services readers and aborts through check
 * when a result breaks a rule. An entry views the bytes as text or copies them into pf::Bytes,
 * runs its readers, and tests what they accept: its size against the input's, or a second route to
 * the same value. A refused input is no failure. weight measures size for the XML, SOAP and
 * property-list entries, and fromDocument gives jsonReply its second reading. The SOAP and JSON
 * clients are shared objects, so they outlive a single input.
 */
#include "tests/fuzz/FuzzEntries.h"

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string_view>

#include "foundation/ManagedObject.h"
#include "foundation/NSData_Encryption.h"
#include "foundation/SafeFileName.h"
#include "foundation/StorePredicate.h"
#include "platform/core/AppHome.h"
#include "platform/core/Crypto.h"
#include "platform/core/Gb18030.h"
#include "platform/core/HtmlText.h"
#include "platform/core/Json.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "platform/core/XmlDictionary.h"
#include "platform/core/XmlParser.h"
#include "platform/gfx/Image.h"
#include "services/ClientXMLObject.h"
#include "services/JSONParser.h"
#include "services/ReadingListReply.h"
#include "tests/support/ReadingListOracle.h"

namespace fuzz {

namespace {

// Hears every event and checks that starts and ends pair up.
class Recorder : public pf::XmlParserDelegate {
public:
    void didStartElement(pf::XmlParser&, const std::string&, const std::string&, const std::string&,
                         const pf::Dict&) override {
        // Only nesting is counted. Names are not compared, so a start of one name and an end of
        // another would still balance here.
        ++depth;
    }
    void didEndElement(pf::XmlParser&, const std::string&, const std::string&, const std::string&) override {
        // depth is unsigned, so an end without a start must be caught before the decrement, which
        // would wrap round to a huge count.
        check(depth > 0);
        --depth;
    }
    std::size_t depth = 0;
};

// Nodes and text bytes of a value, counting a shared part each time it is reached: what
// a caller walking the value meets.
std::size_t weight(const pf::Value& v) {
    // The value itself counts 1, so a null or a number weighs 1. The dictionary {"a": "xy"} weighs
    // 1, plus 1 for its key, plus 3 for its text: 5.
    std::size_t w = 1;
    if (const std::string* s = v.string()) w += s->size();
    if (const pf::Array* a = v.array())
        for (const auto& e : *a) w += weight(e);
    if (const pf::Dict* d = v.dict())
        for (const auto& [k, e] : *d) w += k.size() + weight(e);
    return w;
}

// The same text read through nlohmann's own document, for comparison.
pf::Value fromDocument(const nlohmann::json& j) {
    using T = nlohmann::json::value_t;
    switch (j.type()) {
        case T::boolean: return pf::Value(j.get<bool>());
        case T::number_integer: return pf::Value(j.get<std::int64_t>());
        // nlohmann types integers without a minus sign as unsigned, so 7 arrives here and -7 in
        // the case above.
        case T::number_unsigned: {
            const auto u = j.get<std::uint64_t>();
            // 9223372036854775807 still fits and stays an integer; 9223372036854775808 would
            // overflow the signed type and becomes a double. The comparison in jsonReply relies on
            // pf::Json making the same choice.
            if (u <= static_cast<std::uint64_t>(INT64_MAX)) return pf::Value(static_cast<std::int64_t>(u));
            return pf::Value(static_cast<double>(u));
        }
        case T::number_float: return pf::Value(j.get<double>());
        case T::string: return pf::Value(j.get<std::string>());
        case T::array: {
            pf::Array a;
            for (const auto& e : j) a.push_back(fromDocument(e));
            return pf::Value(std::move(a));
        }
        case T::object: {
            pf::Dict d;
            // A key repeated in the text arrives here once with its last value, as nlohmann's
            // object keeps it, so pf::Json has to let the last one win too.
            for (auto it = j.begin(); it != j.end(); ++it) d.set(it.key(), fromDocument(it.value()));
            return pf::Value(std::move(d));
        }
        // A JSON null ends here and becomes the empty value.
        default: return pf::Value();
    }
}

}  // namespace

void xmlReply(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    for (bool namespaces : {false, true}) {
        // A fresh recorder for each setting, so that a parse refused midway leaves no open
        // elements to the next one.
        Recorder recorder;
        pf::XmlParser parser;
        parser.setShouldProcessNamespaces(namespaces);
        parser.setDelegate(&recorder);
        // Only an accepted text must close all it opened; a refused one may stop at any depth.
        if (parser.parse(text)) check(recorder.depth == 0);
    }
    if (auto dict = pf::XmlDictionary::dictionaryFromXml(text)) {
        // An XML document has one root element, so the dictionary must hold exactly one key.
        check(dict->dict() && dict->dict()->size() == 1);
        // The bound is linear so that repeated or shared parts cannot multiply: 100 bytes may give
        // a weight of 464 at most. The 64 leaves room for very short inputs.
        check(weight(*dict) <= 4 * size + 64);
    }
    // The reading that leaves out records XML cannot carry: never larger, never a crash.
    if (auto repair = pf::XmlParser::repairCharacters(text)) check(repair->text.size() <= size);
    std::size_t skipped = 0;
    if (auto dict = pf::XmlDictionary::dictionaryFromXml(text, {"RepInfo", "HY_JTCY", "row"}, &skipped)) {
        check(dict->dict() && dict->dict()->size() == 1);
        check(weight(*dict) <= 4 * size + 64);
    }
    // Read by namespace, as SOAP replies are: names spelt by a table of their own.
    static const std::pair<std::string_view, std::string_view> kSpellings[] = {
        {"http://schemas.xmlsoap.org/soap/envelope/", "soap:"}, {"urn:o", ""}, {"urn:i", "xsi:"}};
    const pf::XmlNames names{kSpellings};
    if (auto dict = pf::XmlDictionary::dictionaryFromXml(text, {"RepInfo"}, &skipped, &names)) {
        check(dict->dict() && dict->dict()->size() == 1);
        check(weight(*dict) <= 4 * size + 64);
    }
}

void soapCollector(const std::uint8_t* data, std::size_t size) {
    static const int kCodes[] = {1,  2,  3,  4,  5,  7,  11, 12, 14, 15, 17, 19, 20, 21, 22, 23, 24, 25, 27, 28,
                                 29, 30, 31, 32, 35, 37, 39, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54,
                                 55, 57, 58, 59, 60, 61, 62, 63, 65, 66};
    const pf::Bytes bytes(data, data + size);
    ClientXMLObject& client = ClientXMLObject::sharedManager();
    ClientXMLObject::setResultElementNames("GetDoctorListResult", "GetDoctorListResponse");
    for (int code : kCodes) {
        // dataParserWithData takes only the bytes, so the request type has to be set before each
        // call.
        ClientXMLObject::setRequestType(code);
        const pf::Array& results = client.dataParserWithData(bytes);
        // The weights of all results are summed, so a part handed back under several of them
        // counts each time.
        std::size_t total = 0;
        for (const auto& r : results) total += weight(r);
        // The values handed back grow with the reply, never with how it nests.
        check(total <= 8 * size + 64);
    }
}

void jsonReply(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    if (auto value = pf::Json::parse(text)) {
        // Whatever the reader takes, nlohmann's document reads alike.
        const auto document = nlohmann::json::parse(text, nullptr, false);
        // With exceptions turned off, nlohmann marks a refused text as discarded instead of
        // throwing. The check runs one way only: a text that pf::Json refuses is not compared.
        check(!document.is_discarded() && fromDocument(document) == *value);
        const std::string written = pf::Json::write(*value);
        auto back = pf::Json::parse(written);
        check(back.has_value() && *back == *value);
        // Equal values are not enough: writing must also settle at once, giving the same text the
        // second time.
        check(pf::Json::write(*back) == written);
    }
    // The shared client announces itself once; the handlers send nothing.
    static JSONParser& client = JSONParser::jsonParser();
    // The optional holds a value even for an empty input, so the handlers meet empty bytes here
    // but never an absent reply.
    const std::optional<pf::Bytes> bytes(pf::Bytes(data, data + size));
    const pf::Dict plain = client.handleWebServiceStausUseReturnData(bytes);
    // The status key must be there for any bytes, including those that are no JSON at all.
    check(plain.contains("Web_Service_Status"));
    const pf::Dict third = client.handleWebServiceStaus_HealthRepor__In_Third_Services__UseReturnData(bytes);
    check(third.contains("Web_Service_Status"));
}

void storeFilter(const std::uint8_t* data, std::size_t size) {
    static const EntityDescription entity{
        "Report",
        {{"name", AttributeType::String}, {"age", AttributeType::Integer32}, {"weight", AttributeType::Double},
         {"done", AttributeType::Boolean}, {"when", AttributeType::Date}, {"big", AttributeType::Integer64}}};
    const std::string format(textOf(data, size));
    // The same six arguments serve every format, so a placeholder may meet a text, a number, a
    // null or a boolean whatever the attribute beside it holds.
    const pf::Array arguments = {pf::Value("名字"), pf::Value(7), pf::Value(2.5), pf::Value(), pf::Value("age"),
                                 pf::Value(true)};
    auto predicate = StorePredicate::predicateWithFormat(format, arguments);
    if (!predicate->isValid()) return;
    std::string sql;
    pf::Array values;
    // A valid predicate may still have no SQL form; only a successful conversion has to yield
    // text.
    if (predicate->toSql(entity, &sql, &values)) check(!sql.empty());
    // Only name and age are set below, so a filter on the other attributes meets values never
    // given.
    ManagedObject object(entity, ManagedObjectID{"", "Report", 0, 1});
    object.setValue(pf::Value("名字"), "name");
    object.setValue(pf::Value(7), "age");
    // The outcome is not judged; the evaluation only has to come to an end for any valid filter.
    predicate->evaluate(entity, object);
}

void safeFileName(const std::uint8_t* data, std::size_t size) {
    const std::string_view name = textOf(data, size);
    if (auto safe = SafeFileName::sanitize(name)) {
        check(!safe->empty() && *safe != "." && *safe != "..");
        // Read as unsigned char because the bytes of UTF-8 text from 0x80 up could be negative as
        // plain char and would fail the 0x20 test.
        for (unsigned char c : *safe) check(c != '/' && c != '\\' && c >= 0x20 && c != 0x7f);
        const std::filesystem::path folder = "/nonexistent-fuzz-folder";
        // parent_path works on the path's text, so the folder need not exist. A name that kept a
        // separator, as in a/b, would have folder/a as its parent and fail.
        if (auto path = SafeFileName::pathInFolder(folder, name)) check(path->parent_path() == folder);
    }
}

void textHelpers(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    const std::size_t units = pf::Text::utf16Length(text);
    // The cut runs from 0 to units + 1, so it can also fall one past the end. For "abc", units is
    // 3 and the first byte 97, and 97 % 5 cuts at 2. An empty input has no first byte to read.
    const std::size_t cut = size == 0 ? 0 : data[0] % (units + 2);
    const std::string head = pf::Text::utf16SubstringTo(text, cut);
    const std::string tail = pf::Text::utf16SubstringFrom(text, cut);
    check(pf::Text::utf16Length(head) <= units);
    // Starting at the cut, a length of units usually reaches past the end; the call has to cope
    // with that, and its result is not judged.
    pf::Text::utf16Substring(text, cut, units);
    // The half is taken by bytes, so the text searched for may begin in the middle of a character.
    if (size > 2) pf::Text::utf16IndexOf(text, text.substr(size / 2));

    // Trimming from the end must find what a read from the front finds.
    const std::string trimmed = pf::Text::trim(text);
    check(pf::Text::trim(trimmed) == trimmed);
    // Trimming may only cut the ends: what remains must stand in the text as one unbroken run. An
    // empty remainder is found at once.
    check(text.find(trimmed) != std::string_view::npos);

    const std::string escaped = pf::Text::percentEscape(text);
    // Unescaping gives UTF-8 text only, as the platform's does.
    auto unescaped = pf::Text::percentUnescape(escaped);
    if (pf::Text::isValidUtf8(text)) check(unescaped.has_value() && *unescaped == text);
    // The raw input can hold broken escapes, such as a lone % at its end, which percentEscape
    // would not produce.
    pf::Text::percentUnescape(text);

    const std::string writable = pf::Text::removingXmlIllegal(text);
    check(pf::Text::isXmlSafe(writable) && writable.size() <= size);
    // Works both ways: a safe text must come back unchanged, and an unsafe one must change.
    check(pf::Text::isXmlSafe(text) == (writable == text));
    const std::string shown = pf::Text::removingBidiControls(text);
    check(shown.size() <= size && pf::Text::removingBidiControls(shown) == shown);
    check(pf::Text::characterCount(text) <= size);

    const pf::Bytes bytes(data, data + size);
    const std::string base64 = pf::Crypto::base64Encode(bytes);
    auto decoded = pf::Crypto::base64Decode(base64);
    check(decoded.has_value() && *decoded == bytes);
    // Arbitrary text, mostly not Base64, where refusing is as good an answer as decoding.
    pf::Crypto::base64Decode(text);
    NSData_Encryption::newStringInBase64FromData(bytes);
}

void decipher(const std::uint8_t* data, std::size_t size) {
    // The first byte says how long the key text is; the rest is the enciphered data.
    if (size == 0) return;
    // Gives 0 to 39 bytes, so keys both shorter and longer than AES-256's 32 occur. The limit
    // keeps the key inside the input: with 5 bytes and a first byte of 50, 10 is cut to 4 and the
    // body is empty.
    const std::size_t keyLength = std::min<std::size_t>(data[0] % 40, size - 1);
    const std::string key(textOf(data + 1, keyLength));
    const pf::Bytes body(data + 1 + keyLength, data + size);
    if (auto plain = NSData_Encryption::AES256DecryptWithKey(body, key)) {
        // Holds only while enciphering is deterministic; a random initialisation vector or random
        // padding would give other bytes for the same text and key.
        auto again = NSData_Encryption::AES256EncryptWithKey(*plain, key);
        check(again.has_value() && *again == body);
    }
}

void readingList(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = textOf(data, size);
    const std::optional<std::string> HYBH("HY1"), CYBH("CY1");
    // Both readers get the same text, names and identifiers, and an empty difference means they
    // agree, also on what they refuse.
    check(pf::test::differenceBetween(
              ReadingListReply<BloodSugarModel>::read(text, "XT_GetList", "WLW_SBCL_XT", HYBH, CYBH),
              pf::test::readingListThroughDictionary<BloodSugarModel>(text, "XT_GetList", "WLW_SBCL_XT", HYBH, CYBH))
              .empty());
    check(pf::test::differenceBetween(
              ReadingListReply<BloodpressureModel>::read(text, "XY_GetList", "WLW_SBCL_XY", HYBH, CYBH),
              pf::test::readingListThroughDictionary<BloodpressureModel>(text, "XY_GetList", "WLW_SBCL_XY", HYBH,
                                                                         CYBH))
              .empty());
}

void htmlText(const std::uint8_t* data, std::size_t size) {
    const std::string_view html = textOf(data, size);
    const auto doc = pf::HtmlText::parse(html);
    if (!doc) return;
    const std::size_t units = pf::Text::utf16Length(doc->text);
    // The location is tested first because units - location would wrap if it lay past the end.
    // With 10 units, a span at 8 may be 2 long but not 3.
    for (const auto& span : doc->spans)
        check(span.range.location <= units && span.range.length <= units - span.range.location);
    check(doc->text.size() <= 4 * size + 64);
    // Text that is not UTF-8 is accepted only when the input was not UTF-8 either.
    check(pf::Text::isValidUtf8(doc->text) || !pf::Text::isValidUtf8(html));
    const auto plain = pf::HtmlText::plainText(html);
    check(plain.has_value() && *plain == doc->text);
}

void propertyList(const std::uint8_t* data, std::size_t size) {
    const auto value = pf::PropertyList::parse(textOf(data, size));
    if (!value) return;
    check(weight(*value) <= 4 * size + 64);
    const auto written = pf::PropertyList::write(*value);
    // Whatever parse accepts, write must be able to express; a refusal here is a failure, unlike
    // one on reading.
    check(written.has_value());
    const auto back = pf::PropertyList::parse(*written);
    check(back.has_value() && *back == *value);
}

void gb18030(const std::uint8_t* data, std::size_t size) {
    const auto text = pf::Gb18030::decode(textOf(data, size));
    if (!text) return;
    check(pf::Text::isValidUtf8(*text));
    // The text can outgrow its input: 字 takes two bytes in GB 18030 and three in UTF-8.
    check(text->size() <= 3 * size);
    // Plain ASCII decodes to itself.
    if (std::all_of(data, data + size, [](std::uint8_t c) { return c < 0x80; })) check(*text == textOf(data, size));
}

void picture(const std::uint8_t* data, std::size_t size) {
    const pf::Bytes bytes(data, data + size);
    const auto image = pf::Image::imageWithData(bytes);
    if (!image) return;
    // Comes before the casts below, which would turn a negative side into a huge unsigned one.
    check(image->pixelWidth() > 0 && image->pixelHeight() > 0);
    // The decoder refuses pictures of more than 50 million pixels, or of more than its
    // bytes can hold (8256 pixels a byte).
    const std::size_t pixels = std::size_t(image->pixelWidth()) * std::size_t(image->pixelHeight());
    // The division rounds down, so the byte bound is loose by up to 8255 pixels: 100 bytes pass
    // with 833,855 pixels and fail with 833,856.
    check(pixels <= 50'000'000 && pixels / 8256 <= size);
}

void useScratchHome() {
    // In memory where the system offers a folder there: the stores' writes wait for no disk,
    // and a run of a million writes stays as fast as its first.
    static const std::filesystem::path home = [] {
        std::error_code error;
        // The error code keeps a system without this folder from throwing; the test is then false
        // and the usual temporary folder is taken.
        const std::filesystem::path memory = "/dev/shm";
        const auto base = std::filesystem::is_directory(memory, error) ? memory : std::filesystem::temp_directory_path();
        std::string pattern = (base / "yh-fuzz-XXXXXX").string();
        // mkdtemp creates the folder and replaces the six X's in place, so pattern must be
        // writable, and it holds the real name only after this call.
        check(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    // The folder is made once per process, while the root is set on every call, so a later call
    // brings back the same home.
    pf::AppHome::setRoot(home);
}

}  // namespace fuzz
