/*
 * Hands the consultation's doors to doors_kit, and asks for them there by type.
 */
#include "doors/ConsultationDoors.h"

#include "doors/Installed.h"

namespace consultation_doors {

void install(Doors& doors) { doors_kit::install(doors); }
Doors& installed() { return doors_kit::installed<Doors>("consultation_doors"); }

}  // namespace consultation_doors
