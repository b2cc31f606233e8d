#pragma once
// The doors into the devices subsystem for the other subsystems: the device catalogue.
namespace pf {
class NavigationController;
}

namespace devices_doors {

// What the devices answers to these doors; app/ installs it at start-up.
struct Doors {
    virtual ~Doors() = default;
    virtual void openDeviceCatalogue(pf::NavigationController& nav) = 0;
};
void install(Doors& doors);
// The doors installed (the start-up installs them before any is used).
Doors& installed();
}  // namespace devices_doors
