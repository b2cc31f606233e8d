#pragma once
// What the demo operator service answers for gene-test reports ("apiGene/Report/GetGeneInfo",
// a multipart form): the report document of the hub's demo report and of the holder's gene
// report, when "user.EncryptPwd" is the MD5 of the report number, its query password and the
// configured verify code; a small error object for a wrong digest or an unknown report.
#include <optional>
#include <string>

#include "tests/support/LoopbackServer.h"

namespace gene_demo {

inline constexpr const char* kPath = "apiGene/Report/GetGeneInfo";

// The value of one field of a multipart form body; none when the body has no such field.
inline std::optional<std::string> multipartField(const std::string& body, const std::string& name) {
    const std::string head = "name=\"" + name + "\"\r\n\r\n";
    const auto start = body.find(head);
    if (start == std::string::npos) return std::nullopt;
    const auto from = start + head.size();
    const auto end = body.find("\r\n--", from);
    if (end == std::string::npos) return std::nullopt;
    return body.substr(from, end - from);
}
std::string answer(const pf::test::RecordedRequest& request);
// The demo report's document as JSON text (the reply catalogue's part "gene-document"):
// twenty diseases and abilities over the four categories, their genotypes and advice, the
// sequencing rows and the three pages.
std::string document();

}  // namespace gene_demo
