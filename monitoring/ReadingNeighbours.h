#pragma once
// The screens of other subsystems that the reading pages open: the exam-item
// interpretation page of the gauge's and the dial's question button, the consultation menu
// (its back button returning to the page) and the device catalogue.
#include <string>

#include "platform/ui/ViewController.h"

class ReadingNeighbours {
public:
    // The interpretation of "空腹血糖", "餐后血糖" or "血压", with the general-practice
    // doctors.
    static void openInterpretation(pf::ViewController& page, const std::string& item);
    static void openConsultation(pf::ViewController& page);
    static void openDeviceCatalogue(pf::ViewController& page);
};
