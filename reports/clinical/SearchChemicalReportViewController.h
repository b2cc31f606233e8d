#pragma once
// Lab sheets by hospital account: the member chooses the hospital, types the query account
// and password it gave him and taps 下一步. The password leaves the phone only as its
// digest. Every sheet found is stored under the account and the first one opens, as after
// a search by name.
#include <string>

#include "platform/core/WeakHandles.h"
#include "screens/SearchReportViewController.h"

class SearchChemicalReportViewController : public SearchReportViewController {
public:
    std::string className() const override { return "SearchChemicalReportViewController"; }
    void checkLoginOrRegister() override;

private:
    pf::WeakHandles handles_{this};
};
