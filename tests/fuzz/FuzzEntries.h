#pragma once
// What each fuzz target feeds one input to. The libFuzzer targets (tests/fuzz/<name>/)
// and the corpus replay test call the same functions, so a corpus or reproducer file
// replays exactly as the fuzzer ran it. Each entry aborts when an invariant it checks
// fails; the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A failed invariant is a finding: the fuzzer keeps the input that made it.
inline void check(bool ok) {
    if (!ok) std::abort();
}

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
    std::string name;  // the folder under tests/fuzz/
    Entry entry;
};

// The XML event parser and the XML-to-dictionary reader.
void xmlReply(const std::uint8_t* data, std::size_t size);
// The blocking SOAP client's reply collector, over every reply layout.
void soapCollector(const std::uint8_t* data, std::size_t size);
// The JSON reader and writer (a read value writes and reads back to itself) and both
// JSON reply handlers.
void jsonReply(const std::uint8_t* data, std::size_t size);
// Store filters: parse, write as SQL, evaluate against an unsaved object.
void storeFilter(const std::uint8_t* data, std::size_t size);
// Safe file names: a kept name is one path component inside its folder.
void safeFileName(const std::uint8_t* data, std::size_t size);
// UTF-16 counting and slicing, trimming, percent escapes and Base64.
void textHelpers(const std::uint8_t* data, std::size_t size);
// The parameter cipher's decipher.
void decipher(const std::uint8_t* data, std::size_t size);
// The reading-list reader, which must give what the reply's dictionary gives.
void readingList(const std::uint8_t* data, std::size_t size);

// The entries below the feature folders (FuzzEntries.cpp) link the platform, foundation
// and services; those of the feature folders' readers (FuzzFeatureEntries.cpp) link the
// whole application.

// The HTML reader: spans stay inside the text, the text is UTF-8 and grows with the input.
void htmlText(const std::uint8_t* data, std::size_t size);
// Property lists: a read value writes and reads back to itself.
void propertyList(const std::uint8_t* data, std::size_t size);
// GB 18030 decoding: what decodes is UTF-8 of at most a small multiple of the input.
void gb18030(const std::uint8_t* data, std::size_t size);
// A report-list reply through the synchronisation into the report stores.
void reportList(const std::uint8_t* data, std::size_t size);
// A member-list reply.
void memberList(const std::uint8_t* data, std::size_t size);
// A device binding list (GetHY_BindList) and a serial number's taken keys (GetBDAJBySN):
// the catalogue marked and every product's devices grouped, each device at most once.
void deviceBindings(const std::uint8_t* data, std::size_t size);
void communityReply(const std::uint8_t* data, std::size_t size);
// A readings upload reply (XT_AddOrUpdate, XY_AddOrUpdate) as its callers read it.
void readingUpload(const std::uint8_t* data, std::size_t size);
// A hospital report detail (JSON) and a typed-in report detail (SOAP).
void reportDetail(const std::uint8_t* data, std::size_t size);
// The item interpretation, its related news and the print code (JSON).
void interpretation(const std::uint8_t* data, std::size_t size);
// Picture decoding (PNG, JPEG): a decoded picture is bounded in pixels, absolutely and by
// its bytes.
void picture(const std::uint8_t* data, std::size_t size);
// A push payload (JSON): stored in the user defaults and read back alike, then read by the
// shell.
void pushPayload(const std::uint8_t* data, std::size_t size);

// A doctor's chat message (its sender, its user data as JSON and its text, one a line):
// through the store and back, its faces drawn and its face names turned into codes.
void chatMessage(const std::uint8_t* data, std::size_t size);
// The gene report document (JSON) into its records, its overview tabs and advice texts,
// kept and read back alike.
void geneReport(const std::uint8_t* data, std::size_t size);
// A feedback list reply and a feedback commit reply, the list's records laid out as rows.
void feedback(const std::uint8_t* data, std::size_t size);
// The pay server's replies (a bank-card order, a phone-card order, the products) as the
// targets' own server answers them, and the account and transaction record replies.
void walletReply(const std::uint8_t* data, std::size_t size);
// A news list reply through the list cache and back, and a news detail reply's records.
void newsRecord(const std::uint8_t* data, std::size_t size);
// An encyclopedia section's HTML through the entry pages' text styler into a label.
void encySection(const std::uint8_t* data, std::size_t size);

// Readers of outside replies in the feature folders (FuzzOutsideRepliesEntry.cpp), each fed
// the input as the reply it reads (its bytes, or its value read as JSON or else as XML):
// the diet lists and records; the encyclopedia's sport rows, searches, details and medicine
// lists; doctors, consultations and consulted doctors; clinical rows; a photographed
// report's answer; the sign-in reply; the wallet's adverts, account and transactions; the
// community's members, posts, topics and circles. A reply comes out as a value or a
// refusal, never a failed exchange.
void dietReply(const std::uint8_t* data, std::size_t size);
void baikeReply(const std::uint8_t* data, std::size_t size);
void doctorReply(const std::uint8_t* data, std::size_t size);
void clinicalRows(const std::uint8_t* data, std::size_t size);
void imageReport(const std::uint8_t* data, std::size_t size);
void signInReply(const std::uint8_t* data, std::size_t size);
void walletCalls(const std::uint8_t* data, std::size_t size);
void communityCalls(const std::uint8_t* data, std::size_t size);
// The stored secure store, settings and member store read from the input as their file: the
// store opens (setting a damaged file aside) and keeps what is stored next.
void storedSecrets(const std::uint8_t* data, std::size_t size);
void storedDefaults(const std::uint8_t* data, std::size_t size);
void memberStore(const std::uint8_t* data, std::size_t size);
// A member-list reply written with the names the input chooses (prefixes, default namespaces,
// unqualified fields, declarations shadowed and rebound, types and nil marks): every SOAP
// reader reads what was meant, alike (FuzzSoapNamesEntry.cpp).
void soapNames(const std::uint8_t* data, std::size_t size);

// The report home's readers: the doctors of the cover strip, the newest message of a message
// list and the deletions' answers (archive_calls); the newest messages as the home's message
// rows show them (home_messages); the message centre's pages and their rows
// (message_centre).
void archiveCalls(const std::uint8_t* data, std::size_t size);
void homeMessages(const std::uint8_t* data, std::size_t size);
void messageCentre(const std::uint8_t* data, std::size_t size);
// 健康自测's pages and the links they steer the application with.
void selfTest(const std::uint8_t* data, std::size_t size);
// A share-link reply.
void shareLink(const std::uint8_t* data, std::size_t size);
// A gene report loaded from its cached detail or from the gene-report service.
void geneLoad(const std::uint8_t* data, std::size_t size);
// 疾病百科's lists and pages; 体检百科's lists, 运动百科's pages and 营养百科's food table.
void diseaseLists(const std::uint8_t* data, std::size_t size);
void examLists(const std::uint8_t* data, std::size_t size);
// The head lines of an HTTP answer over a socket.
void httpHeaders(const std::uint8_t* data, std::size_t size);
// The shared cache of loaded pages, driven by a run of steps.
void urlCache(const std::uint8_t* data, std::size_t size);

// The application home the store-writing targets run in, when the fuzzer (not a test)
// runs them: a fresh folder of its own.
void useScratchHome();

const std::vector<Target>& targets();

}  // namespace fuzz
