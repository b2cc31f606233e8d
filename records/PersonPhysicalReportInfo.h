#pragma once
// A typed-in or photographed report: its id (the server's TJPH), the member it belongs to,
// its type (1 fixed-item or template exam report, 2 photographed, 3 template report of
// another kind), its items or pictures, the exam date ("yyyy-MM-dd", possibly followed by a
// time), when the record was made, the institution, the account and the member number.
// PhysicalImageInfo is the picture list of a photographed report in display order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "records/PersonManager.h"
#include "records/PhysicalTxtInfo.h"
#include "services/records/ThumbInfo.h"

class PhysicalImageInfo {
public:
    std::vector<ThumbInfo>& thumbList() { return thumbList_; }
    const std::vector<ThumbInfo>& thumbList() const { return thumbList_; }
    void setThumbList(std::vector<ThumbInfo> v) { thumbList_ = std::move(v); }

private:
    std::vector<ThumbInfo> thumbList_;
};

class PersonPhysicalReportInfo {
public:
    using Text = std::optional<std::string>;

    const Text& reportId() const { return reportId_; }
    void setReportId(Text v) { reportId_ = std::move(v); }
    const std::shared_ptr<PersonInfo>& person() const { return person_; }
    void setPerson(std::shared_ptr<PersonInfo> v) { person_ = std::move(v); }
    std::int32_t reportType() const { return reportType_; }
    void setReportType(std::int32_t v) { reportType_ = v; }
    const std::shared_ptr<PhysicalTxtInfo>& txtReport() const { return txtReport_; }
    void setTxtReport(std::shared_ptr<PhysicalTxtInfo> v) { txtReport_ = std::move(v); }
    const std::shared_ptr<PhysicalImageInfo>& imageReport() const { return imageReport_; }
    void setImageReport(std::shared_ptr<PhysicalImageInfo> v) { imageReport_ = std::move(v); }
    const Text& physicalDate() const { return physicalDate_; }
    void setPhysicalDate(Text v) { physicalDate_ = std::move(v); }
    const Text& createDate() const { return createDate_; }
    void setCreateDate(Text v) { createDate_ = std::move(v); }
    const Text& medicalInstitutions() const { return medicalInstitutions_; }
    void setMedicalInstitutions(Text v) { medicalInstitutions_ = std::move(v); }
    const Text& reportHYBH() const { return reportHYBH_; }
    void setReportHYBH(Text v) { reportHYBH_ = std::move(v); }
    const Text& personId() const { return personId_; }
    void setPersonId(Text v) { personId_ = std::move(v); }

private:
    Text reportId_;
    std::shared_ptr<PersonInfo> person_;
    std::int32_t reportType_ = 0;
    std::shared_ptr<PhysicalTxtInfo> txtReport_;
    std::shared_ptr<PhysicalImageInfo> imageReport_;
    Text physicalDate_;
    Text createDate_;
    Text medicalInstitutions_;
    Text reportHYBH_;
    Text personId_;
};
