#pragma once
// Every subsystem's doors, as the other subsystems reach them (doors/): each subsystem
// answers its own, and the application installs them all here when it starts, before any
// screen is made. A test that crosses subsystems installs them the same way.
namespace app_doors {

// Installs every subsystem's doors; calling it again changes nothing.
void installAll();

}  // namespace app_doors
