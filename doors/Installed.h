#pragma once
// Where each subsystem's doors are held once app/ has installed them. A door used before
// its subsystem's doors are installed is a fault of the start-up: it is logged and the
// program stops, rather than answering as if the subsystem had nothing.
namespace doors_kit {

[[noreturn]] void notInstalled(const char* which);

template <class Doors>
struct Slot {
    static inline Doors* current = nullptr;
};

template <class Doors>
void install(Doors& doors) {
    Slot<Doors>::current = &doors;
}

template <class Doors>
Doors& installed(const char* which) {
    if (!Slot<Doors>::current) notInstalled(which);
    return *Slot<Doors>::current;
}

}  // namespace doors_kit
