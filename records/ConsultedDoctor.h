#pragma once
// A doctor the member has consulted, as the consulted doctors' list reads him (one YSJBXX of
// MyConsultedDoctor) and hands him to the older doctor detail: his number (YSBH), the member
// number the record names (HYBH), name (XM), sex (XB), photo address (YSZP), hospital
// (YYMC), department (KSMC), title and education codes (ZCBH, WHCDBH), the year he began
// practice (CJGZNF), his praise count (PJCS), speciality (SC), tag codes (PJXM), his
// consultation mode and kind (ZXFWFS, YSLX), his fees (SFBZ, QBZXJE, QBZXBKSC) and whether
// the member follows him (SFGZ). A missing or null key leaves its text absent; a number
// reads as its decimal text.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

struct ConsultedDoctor {
    std::optional<std::string> YSBH, HYBH, XM, XB, YSZP, YYMC, KSMC, ZCBH, WHCDBH, CJGZNF, PJCS, SC, PJXM, ZXFWFS,
        YSLX, SFBZ, QBZXJE, QBZXBKSC, SFGZ;
    template <class Fill>
    void fields(const Fill& fill) {
        fill("YSBH", YSBH), fill("HYBH", HYBH), fill("XM", XM), fill("XB", XB), fill("YSZP", YSZP);
        fill("YYMC", YYMC), fill("KSMC", KSMC), fill("ZCBH", ZCBH), fill("WHCDBH", WHCDBH), fill("CJGZNF", CJGZNF);
        fill("PJCS", PJCS), fill("SC", SC), fill("PJXM", PJXM), fill("ZXFWFS", ZXFWFS), fill("YSLX", YSLX);
        fill("SFBZ", SFBZ), fill("QBZXJE", QBZXJE), fill("QBZXBKSC", QBZXBKSC), fill("SFGZ", SFGZ);
    }

    // One doctor of a record.
    static ConsultedDoctor read(const pf::Value& record);
    // The doctors of a list reply: its DoctorList's YSJBXX, a lone one as a list of one.
    static std::vector<ConsultedDoctor> listOf(const pf::Value& reply);
    // The number of doctors the list holds in all (its RecordCount; 0 without one).
    static std::int64_t recordCountOf(const pf::Value& reply);

    // What the list's row shows of him:
    // ZCBH 0-4 → "", "医师", "主治医师", "副主任医师", "主任医师"; any other code → "".
    std::string titleName() const;
    // "KSMC/title".
    std::string departmentAndTitle() const;
    // WHCDBH 0-10 → "未知", "文盲/半文盲", ..., "博士后"; any other code → "".
    std::string educationName() const;
    // "N年从业经验" of this year minus CJGZNF; "" when CJGZNF is missing or not a number.
    std::string yearsOfPractice() const;
    // "N次" of PJCS; "" when it is missing.
    std::string praiseCount() const;
    // The picture shown until his photo arrives, and when it fails: "women.jpg" for a woman
    // (XB "女"), "touxiang_nan.jpg" for any other.
    std::string placeholderName() const;
};

namespace consulted_doctor {

// The number when it names a member; nothing when it is missing, empty, "(null)" or "<null>".
std::optional<std::string> memberNumber(const std::optional<std::string>& number);
// The configured guest member number, sent for the reads of a visitor.
std::string guestMember();
// memberNumber(number), or the guest member number.
std::string memberOrGuest(const std::optional<std::string>& number);

}  // namespace consulted_doctor
