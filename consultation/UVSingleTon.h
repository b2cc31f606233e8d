#pragma once
// The process-wide record of the picture-text consultation in hand: whether one is open. My
// consultations sets it before opening a consultation; the consultation screen reads it.
// Whom an evaluation names is the consultation screen's own: no process-wide doctor decides
// it.
#include <string>

class UVSingleTon {
public:
    static UVSingleTon& shareInstance();
    static void resetForTesting();

    // An open consultation exists: the next text is a follow-up, the next picture goes into it.
    bool isSendMessge = false;
    int isConsulting = 0;
};
