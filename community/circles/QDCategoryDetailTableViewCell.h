#pragma once
// A circle of the circle categories' right column, 80 high: the circle's picture, its name
// over its description, and a blue 加入 (not in the circle) or 退出 (in it) button that
// hands the circle to addDelegate.
#include <memory>
#include <string>

#include "community/circles/CommunityCirclModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

class QDAddCircleDelegate {
public:
    virtual ~QDAddCircleDelegate() = default;
    virtual void AddCircle(const std::shared_ptr<CommunityCirclModel>& circle) { (void)circle; }
};

class QDCategoryDetailTableViewCell : public pf::TableViewCell {
public:
    static constexpr const char* kReuseIdentifier = "category_detail_cellID";

    QDCategoryDetailTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDCategoryDetailTableViewCell"; }

    void loadDataToView(std::shared_ptr<CommunityCirclModel> circle);
    void setAddDelegate(QDAddCircleDelegate* d) { addDelegate_ = d; }
    const std::shared_ptr<pf::Button>& addButton() const { return addButton_; }
    const std::shared_ptr<pf::Label>& titleLabel() const { return titleLabel_; }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::ImageView> imgView_;
    std::shared_ptr<pf::Label> titleLabel_, detailLabel_;
    std::shared_ptr<pf::Button> addButton_;
    std::shared_ptr<CommunityCirclModel> model_;
    QDAddCircleDelegate* addDelegate_ = nullptr;
};
