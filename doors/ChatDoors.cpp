/*
 * Leaves keeping the chat's doors to doors_kit, which is asked by type.
 */
#include "doors/ChatDoors.h"

#include "doors/Installed.h"

namespace chat_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("chat_doors"); }

}  // namespace chat_doors
