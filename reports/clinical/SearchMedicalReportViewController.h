#pragma once
// Medical records by hospital account: the member chooses the hospital, types the query
// account and password it gave him and taps 下一步 (the password leaves only as its digest).
// Every record found is stored under the account (kind "电子病历") and, 2 s after
// "添加成功", the screen returns to the root. A refusal shows the server's message; a reply
// without records "未能添加电子病历,请检查姓名是否输入正确"; no reply "网络不给力".
#include <string>

#include "platform/core/WeakHandles.h"
#include "screens/SearchReportViewController.h"

class SearchMedicalReportViewController : public SearchReportViewController {
public:
    std::string className() const override { return "SearchMedicalReportViewController"; }
    void checkLoginOrRegister() override;

private:
    pf::WeakHandles handles_{this};
};
