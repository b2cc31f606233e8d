#pragma once
// What the report list cell tells its owner: a long press on a row asks to delete that
// report, a tap on its kind icon asks to filter the list by that kind. Both do nothing
// unless the owner overrides them.
#include <string>

#include "reports/archive/ReportHomeModel.h"

class QDDeleteReportDelegate {
public:
    virtual ~QDDeleteReportDelegate() = default;
    virtual void deleteHealthReportWithModel(const ReportHomeRow& model) { (void)model; }
    virtual void changeReportType(const std::string& type) { (void)type; }
};
