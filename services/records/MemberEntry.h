#pragma once
// An account's family as GetMemberList lists it, read once (TxtReportNetService::readMemberList).
#include <optional>
#include <string>
#include <vector>

// One member ("HY_JTCY"): numbers, name, relation and its number (GXBH "0" is the account
// holder), sex, birth date "yyyyMMdd", report count, order and picture. Each field is
// absent when the entry lacks it or the server sent it as null.
struct MemberEntry {
    std::optional<std::string> CYBH, CYMC, HYBH, GX, GXBH, XB, CSNY, BGSL, CYXH, CYTX;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("CYBH", CYBH);
        fill("CYMC", CYMC);
        fill("HYBH", HYBH);
        fill("GX", GX);
        fill("GXBH", GXBH);
        fill("XB", XB);
        fill("CSNY", CSNY);
        fill("BGSL", BGSL);
        fill("CYXH", CYXH);
        fill("CYTX", CYTX);
    }
};

struct MemberList {
    // The entries in the server's order; a second entry with a member number already listed
    // (or a second one without a number) is left out, so that the first one counts
    // everywhere; a name without bidirectional controls, so that it reads as the server wrote it.
    std::vector<MemberEntry> members;
    // An entry holding characters XML cannot carry was left out: the list does not say who
    // is gone.
    bool rowsLeftOut = false;
};
