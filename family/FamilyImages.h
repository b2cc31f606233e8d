#pragma once
// The family screens' named pictures: the shared picture table first, then the drawn
// artwork the readings screens share (the default head picture), else the table's
// placeholder.
#include <memory>
#include <string>

#include "monitoring/MonitoringArtwork.h"
#include "platform/gfx/Image.h"

namespace FamilyImages {
inline std::shared_ptr<pf::Image> named(const std::string& name) {
    if (auto image = MonitoringArtwork::named(name)) return image;
    return pf::Image::imageNamed(name);
}
}  // namespace FamilyImages
