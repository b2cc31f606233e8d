#pragma once
// One member's review of a doctor as a white card: the reviewer's mobile number masked
// ("138****5678" from 10 characters on), five stars for the score (PJFS out of 100, twenty
// points a star, the first two always full), the tags of BQPL as outlined boxes (three on
// the first line, the fourth and later on a second), the comment "评论内容:%@", and along the
// bottom the name text and the time. A fill replaces everything the row showed before.
//
// The owners give the row comment height + 80 + the tag band: 5 when the tag list is empty
// (no element, or a single "", "(null)" or "<null>"), 40 for one to three tags, 80 for four
// or more; rowHeight() is that rule.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "consultation/DoctorPageCalls.h"
#include "platform/core/Value.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class ExpertComentTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kIdentifier = "commentCell";
    ExpertComentTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier, double bottomWidth);
    std::string className() const override { return "ExpertComentTableViewCell"; }
    void layoutSubviews() override;

    // What a fill measures of a review: the comment's height and each tag's width, within
    // the text width of the time.
    struct Measures {
        double width = 0;
        double comment = 0;
        std::vector<double> tagWidths;
    };
    static Measures measures(const doctor_page_calls::DoctorReview& review);
    // The width texts are measured within: the screen width less 30.
    static double textWidth();

    void loadDataToView(const doctor_page_calls::DoctorReview& review);
    // The same with the review's measures taken before (a list keeps them for its rows).
    void loadDataToView(const doctor_page_calls::DoctorReview& review, const Measures& measured);

    // The bounding size of a text in the 12-point font within the screen width less 30.
    static pf::Size countStringWidth(const std::string& text);
    // The number as shown: from 10 UTF-16 units on, units 4 to 7 become "****".
    static std::string maskedMobile(const std::string& number);
    // The pictures of the five stars for a score text.
    static std::array<std::string, 5> starImages(const std::string& score);
    // The tags of a BQPL text; none when the list counts as empty.
    static std::vector<std::string> tags(const std::string& BQPL);
    // 5, 40 or 80 by the number of tags.
    static double tagBand(const std::string& BQPL);
    // The height the owners give a review's row.
    static double rowHeight(const doctor_page_calls::DoctorReview& review);

    pf::Label* nameLabel() const { return nameLabel_.get(); }
    pf::ImageView* starImageView(int i) const { return stars_.at(std::size_t(i)).get(); }
    pf::View* middleView() const { return middleView_.get(); }
    pf::Label* contentLabel() const { return contentLabel_.get(); }
    pf::Label* userLabel() const { return userLabel_.get(); }
    pf::Label* timeLabel() const { return timeLabel_.get(); }

private:
    double bottomWidth_;
    double tagHolderHeight_ = 1, commentHeight_ = 25;
    std::shared_ptr<pf::View> card_, middleView_;
    std::shared_ptr<pf::Label> nameLabel_, contentLabel_, userLabel_, timeLabel_;
    std::array<std::shared_ptr<pf::ImageView>, 5> stars_;
    std::vector<std::shared_ptr<pf::Label>> tagLabels_;
};
