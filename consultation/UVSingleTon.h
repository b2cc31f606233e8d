#pragma once
// The process-wide record of the picture-text consultation in hand: whether one is open,
// its doctor and its kind. My consultations sets it before opening a consultation; the
// consultation and evaluation screens read it.
#include <string>

class UVSingleTon {
public:
    static UVSingleTon& shareInstance();
    static void resetForTesting();

    // An open consultation exists: the next text is a follow-up, the next picture goes into it.
    bool isSendMessge = false;
    int isConsulting = 0;
    std::string doctorYSBH;
    std::string consultType;
};
