#pragma once
// The named pictures the consultation rows show again and again (icons, the photo stand-in),
// decoded once per process: a list filling its rows for every page that arrives would
// otherwise read and decode the same files each time. Main thread only. An empty name, or
// one the application's pictures do not hold, gives null.
#include <memory>
#include <string>

#include "platform/gfx/Image.h"

namespace row_pictures {

std::shared_ptr<pf::Image> named(const std::string& name);

}  // namespace row_pictures
