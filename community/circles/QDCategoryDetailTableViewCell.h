#pragma once
// A circle of the circle categories' right column, 80 high: the circle's picture, its name
// over its description, and a blue 加入 (not in the circle) or 退出 (in it) button that
// hands the circle to addDelegate.
#include <memory>
#include <string>

#include "community/circles/CircleEntryCell.h"

class QDAddCircleDelegate {
public:
    virtual ~QDAddCircleDelegate() = default;
    virtual void AddCircle(const std::shared_ptr<CommunityCirclModel>& circle) { (void)circle; }
};

class QDCategoryDetailTableViewCell : public CircleEntryCell {
public:
    static constexpr const char* kReuseIdentifier = "category_detail_cellID";

    QDCategoryDetailTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "QDCategoryDetailTableViewCell"; }

    void loadDataToView(std::shared_ptr<CommunityCirclModel> circle);
    void setAddDelegate(QDAddCircleDelegate* d) { addDelegate_ = d; }

private:
    void buttonTapped() override;

    std::shared_ptr<CommunityCirclModel> model_;
    QDAddCircleDelegate* addDelegate_ = nullptr;
};
