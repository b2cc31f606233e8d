/*
 * Both calls go to doors_kit, with the class's nested Doors as type.
 */
#include "doors/AccountDoors.h"

#include "doors/Installed.h"

void AccountDoors::install(Doors& doors) { doors_kit::install(doors); }
AccountDoors::Doors& AccountDoors::installed() { return doors_kit::installed<Doors>("AccountDoors"); }
