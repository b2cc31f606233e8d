/*
 * Words the button of a CircleEntryCell from the circle's joined state and passes a tap on, with
 * the circle last loaded, to the delegate.
 */
#include "community/circles/QDCategoryDetailTableViewCell.h"
#include "screens/Theme.h"

namespace {
constexpr double kNameHeight = 40;
const pf::Color kBlue = theme::kAccent;
}  // namespace

QDCategoryDetailTableViewCell::QDCategoryDetailTableViewCell(pf::TableViewCellStyle style, std::string reuseIdentifier)
    : CircleEntryCell(style, std::move(reuseIdentifier), kNameHeight) {
    addButton()->setBackgroundColor(kBlue);
    addButton()->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
}

void QDCategoryDetailTableViewCell::buttonTapped() {
    if (addDelegate_ && model_) addDelegate_->AddCircle(model_);
}

// A null circle also silences the button, as buttonTapped tests model_; texts already in the cell
// stay.
void QDCategoryDetailTableViewCell::loadDataToView(std::shared_ptr<CommunityCirclModel> circle) {
    model_ = std::move(circle);
    if (!model_) return;
    showCircle(*model_);
    addButton()->setTitle(model_->joined() ? "退出" : "加入", pf::ControlState::Normal);
}
