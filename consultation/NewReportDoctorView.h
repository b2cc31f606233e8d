#pragma once
// The doctor strip at the top of the report home: one card per doctor of the member's
// hospitals (photo, name, title), four to a page, or a banner inviting the member to consult
// a doctor while there is none.
//
// Stand-in until the consultation subsystem is built: it keeps the doctor dictionaries it
// was handed and shows them as plain cards; a tap on a card or the banner calls onConsult,
// which the owner uses to open the consultation menu.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/ui/View.h"

class NewReportDoctorView : public pf::View {
public:
    NewReportDoctorView();
    std::string className() const override { return "NewReportDoctorView"; }

    // Replaces the cards with these doctors; an empty array keeps what was there.
    void loadDataWithArray(const pf::Array& doctors);
    const pf::Array& dataSource() const { return dataSource_; }
    std::function<void()> onConsult;

    void layoutSubviews() override;

private:
    void rebuild();
    pf::Array dataSource_;
    std::vector<std::shared_ptr<pf::View>> cards_;
};
