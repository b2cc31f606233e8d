#pragma once
// What a request sends of a message or picture. The picture is encoded to JPEG only when
// the request goes out, at the quality that request uses; an empty encoder (or one that
// answers nothing) means there is no picture. The request layer never sees an image.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Value.h"

using JpegEncoder = std::function<std::optional<pf::Bytes>(double quality)>;

struct OutgoingMessage {
    std::optional<std::string> strContent;  // absent is sent as "(null)"
    JpegEncoder picture;
};
