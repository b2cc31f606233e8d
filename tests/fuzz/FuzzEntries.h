#pragma once
// What each fuzz target feeds one input to. The libFuzzer targets (tests/fuzz/<name>/)
// and the corpus replay test call the same functions, so a corpus or reproducer file
// replays exactly as the fuzzer ran it. Each entry aborts when an invariant it checks
// fails; the sanitizers catch the rest.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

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

const std::vector<Target>& targets();

}  // namespace fuzz
