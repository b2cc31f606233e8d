#pragma once
// The floor of the XML reading benchmarks: expat reading the bytes with handlers that do
// nothing.
#include <expat.h>

#include <cstdlib>
#include <string>

namespace bench {

inline void expatPass(const std::string& xml) {
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetElementHandler(p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
    if (XML_Parse(p, xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK) std::abort();
    XML_ParserFree(p);
}

}  // namespace bench
