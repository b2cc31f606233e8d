#pragma once
// A blocking multipart/form-data POST of text fields to a caller-given address (the
// partner laboratory's report service), whose reply is read as JSON, and a test whether
// the network is reachable without first setting up a connection. The log shows the
// address and the field names only, never a value or the reply.
#include <optional>
#include <string>

#include "platform/core/Value.h"

class HttpService {
public:
    // The fixed boundary of the multipart body.
    static constexpr const char* kBoundary = "14737809831466499882746641449";

    // The parsed reply, or nothing for an absent address or dictionary (no request), a
    // failed exchange, an HTTP error status, an empty reply or one that is not JSON. Blocks
    // the calling thread.
    static std::optional<pf::Value> requestWithURL(const std::optional<std::string>& url,
                                                   const std::optional<pf::Dict>& Parameter);
    // The body: each field in the dictionary's order, then "title" = "iOSRequest", then an
    // empty "picture" part whose Content-Length line states the bytes written before it.
    static pf::Bytes multipartBody(const pf::Dict& Parameter);

    static bool connectedToNetwork();
};
