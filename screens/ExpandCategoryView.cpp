#include "screens/ExpandCategoryView.h"

#include "screens/Theme.h"

namespace {
constexpr double kNameLeft = 20, kColumnWidth = 120, kUnitWidth = 40;
}

ExpandCategoryView::ExpandCategoryView() {
    setBackgroundColor(pf::Color::rgb(229, 244, 252));
    auto make = [this](const std::string& text, pf::TextAlignment alignment) {
        auto l = std::make_shared<pf::Label>();
        l->setText(text);
        l->setFont(pf::Font::systemFont(12));
        l->setTextColor(theme::kBodyText);
        l->setTextAlignment(alignment);
        addSubview(l);
        return l;
    };
    nameLabel_ = make("", pf::TextAlignment::Left);
    inputLabel_ = make("检查结果", pf::TextAlignment::Left);
    unitLabel_ = make("单位", pf::TextAlignment::Center);
}

void ExpandCategoryView::loadDataToView(const std::string& name, bool readOrEdit) {
    nameLabel_->setText(name);
    inputLabel_->setHidden(readOrEdit);
    unitLabel_->setHidden(readOrEdit);
}

void ExpandCategoryView::layoutSubviews() {
    View::layoutSubviews();
    const double W = bounds().width(), H = bounds().height();
    nameLabel_->setFrame(pf::Rect(kNameLeft, 0, kColumnWidth, H));
    inputLabel_->setFrame(pf::Rect(W - kUnitWidth - kColumnWidth, 0, kColumnWidth, H));
    unitLabel_->setFrame(pf::Rect(W - kUnitWidth, 0, kUnitWidth, H));
}

std::shared_ptr<CategoryNameView> entryCategoryChip(const std::optional<std::string>& name, std::function<void()> tapped) {
    return CategoryNameView::chipFor(name.value_or(""), std::move(tapped));
}
