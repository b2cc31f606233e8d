#pragma once
// The resource pictures the community's rows and buttons show over and over (placeholders,
// icons), decoded once and shared: a list made of hundreds of rows decodes each only once.
// Main thread only.
#include <memory>
#include <string>

#include "platform/gfx/Image.h"

class CommunityImages {
public:
    static std::shared_ptr<pf::Image> named(const std::string& name);
};
