#pragma once
// The screens of other subsystems that the reading pages open: the consultation menu (its
// back button returning to the page) and the device catalogue.
#include "platform/ui/ViewController.h"

class ReadingNeighbours {
public:
    static void openConsultation(pf::ViewController& page);
    static void openDeviceCatalogue(pf::ViewController& page);
};
