#pragma once
// A circle row of the community tab, 80 high: the circle's picture at the left, its name
// with the reply count "(回帖数N)" in blue, its one-line description under it and an
// arrow at the right. The placeholder row of an empty section shows the add-circle
// picture, the placeholder texts and no arrow; the row of a list that could not be loaded
// shows only why.
#include <memory>
#include <string>

#include "records/CommunityCirclModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class CommnutiyCirleTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "community_cell_id";

    CommnutiyCirleTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "CommnutiyCirleTableViewCell"; }

    void loadDataWithModel(const CommunityCirclModel& model);
    void loadNoData(const CommunityCirclModel& model);
    // The row of a list that could not be loaded: the failure text alone, no picture, no arrow.
    void loadFailure(const std::string& text);

    const std::shared_ptr<pf::ImageView>& imgView() const { return imgView_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<pf::Label>& detailLabel() const { return detailLabel_; }
    const std::shared_ptr<pf::ImageView>& rightImageView() const { return rightImageView_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> imgView_, rightImageView_;
    std::shared_ptr<pf::Label> titleLabel_, detailLabel_;
};
