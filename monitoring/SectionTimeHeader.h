#pragma once
// The header of one day's group in the reading histories: "3-7" for 7 March (#666666,
// 14 pt, left) on a white band with a thin rule at its bottom. The band always stands 10
// points in from both screen edges, whatever width the list gives the header, so the
// header lines up with the record rows under it.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class SectionTimeHeader : public pf::View {
public:
    static constexpr double kInset = 10;

    explicit SectionTimeHeader(pf::Rect frame);
    std::string className() const override { return "SectionTimeHeader"; }

    // Shows month and day without leading zeros; the year is not shown.
    void setTimeDateWithYear(std::int64_t year, std::int64_t month, std::int64_t day);
    pf::Label& dateLabel() { return *dateLabel_; }
    // The white band, in the header's coordinates: x 10, the screen width less 20.
    pf::View& band() { return *band_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::View> band_, rule_;
    std::shared_ptr<pf::Label> dateLabel_;
};
