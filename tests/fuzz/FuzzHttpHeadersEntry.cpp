#include "tests/fuzz/FuzzEntries.h"

#include "platform/net/Http.h"
#include "tests/fuzz/FuzzServer.h"

namespace fuzz {

// The head of an HTTP answer as the client reads its lines: the input is the whole answer a
// server sends (status line, header lines, body), over a real socket. Whatever comes, the
// exchange ends with a response or a transport error; a response's fields are names and
// values without line breaks or surrounding blanks, taken from the lines that came, its
// body never longer than the request allows, and a failed exchange hands on no body.
void httpHeaders(const std::uint8_t* data, std::size_t size) {
    FuzzServer& server = FuzzServer::shared();
    server.answerRaw(textOf(data, size));
    pf::HttpRequest request(server.baseUrl() + "head");
    request.timeoutSeconds = 20;
    request.maxBodyBytes = 4096;
    const pf::HttpResponse response = pf::Http::sendSynchronous(request);
    if (!response.ok()) {
        check(response.body.empty());
        return;
    }
    check(response.body.size() <= request.maxBodyBytes);
    check(response.statusCode >= 0 && response.statusCode <= 999);
    const std::string_view input = textOf(data, size);
    for (const auto& [name, value] : response.headerFields) {
        check(!name.empty());
        for (const std::string* part : {&name, &value}) {
            // A line ends at its line feed; blanks round a name or a value are not part of it.
            check(part->find('\n') == std::string::npos);
            static constexpr std::string_view kBlanks = " \t\r";
            if (!part->empty()) check(kBlanks.find(part->front()) == kBlanks.npos && kBlanks.find(part->back()) == kBlanks.npos);
            check(input.find(*part) != std::string_view::npos);
        }
        check(response.header(name).has_value());
    }
    const std::string mime = response.mimeType();
    for (char c : mime) check(!(c >= 'A' && c <= 'Z'));
}

}  // namespace fuzz
