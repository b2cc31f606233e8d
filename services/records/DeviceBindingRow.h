#pragma once
// What the measuring-device requests answer, read once: the account's key bindings
// (GetHY_BindList) and the keys of a device that are taken already (GetBDAJBySN).
#include <string>

// One binding of one key of one device (a "HYBDSBRetInfo" of GetHY_BindList); a field the
// entry lacks is empty.
struct DeviceBindingRow {
    std::string CPID, HYBH, AJBH, SN, ZHSYSJ, CYBH, BDXM, CYTX;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("CPID", CPID);
        fill("HYBH", HYBH);
        fill("AJBH", AJBH);
        fill("SN", SN);
        fill("ZHSYSJ", ZHSYSJ);
        fill("CYBH", CYBH);
        fill("BDXM", BDXM);
        fill("CYTX", CYTX);
    }
};
