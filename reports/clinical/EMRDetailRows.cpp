#include "reports/clinical/EMRDetailRows.h"

#include <algorithm>

#include "platform/gfx/Screen.h"
#include "platform/gfx/TextMeasure.h"
#include "platform/ui/ImageView.h"

namespace {

constexpr double kSide = 13, kTitleTop = 2, kTitleHeight = 34, kFontTitle = 14;
constexpr double kLineLeft = 12, kLineRight = 8, kGap = 8, kBottomLineHeight = 0.7;
constexpr double kHeightLimit = 1000;
const pf::Color kTitleBlue = pf::Color::rgb(119, 184, 227);

double wrapWidth() { return pf::Screen::main().size().width - EMRDetailModel::kTextInset; }

std::string fieldText(const pf::Value& record, const char* key) {
    const pf::Value* v = record.get(key);
    return v && !v->isNull() ? v->description() : "";
}

}  // namespace

void EMRDetailModel::setContent(std::string v) {
    content_ = std::move(v);
    const pf::Size size = pf::TextMeasure::boundingRect(content_, pf::Font::systemFont(kFontSize),
                                                        pf::Size{wrapWidth(), kHeightLimit});
    height_ = (content_.empty() ? 0 : size.height) + kChrome;
}

std::vector<EMRDetailModel> EMRDetailModel::partnerRows(const pf::Value& record) {
    static const std::pair<const char*, const char*> sections[] = {
        {"主诉", "ZS"},         {"现病史", "XBS"},         {"初步诊断", "CBZD"},   {"病理类型", "BLLX"},
        {"病历既往史", "BLJWS"}, {"既往个人家族史", "JWGRJZS"}, {"药物过敏史", "YWGMS"}};
    std::vector<EMRDetailModel> rows;
    for (const auto& [title, key] : sections) rows.emplace_back(title, fieldText(record, key));
    return rows;
}

std::vector<EMRDetailModel> EMRDetailModel::itemRows(const pf::Value& result) {
    std::vector<EMRDetailModel> rows;
    const pf::Value* items = result.get("Items");
    const pf::Value* entries = items ? items->get("DZBLItemInfo") : nullptr;
    if (!entries) return rows;
    auto add = [&](const pf::Value& e) { rows.emplace_back(fieldText(e, "MXMC"), fieldText(e, "MXJG")); };
    if (const pf::Array* many = entries->array()) {
        for (const pf::Value& e : *many) add(e);
    } else if (entries->isDict()) {
        add(*entries);
    }
    return rows;
}

EMRDetailTableViewCell::EMRDetailTableViewCell() {
    setSelectionStyle(pf::TableViewCellSelectionStyle::None);
    titleLabel_ = std::make_shared<pf::Label>();
    titleLabel_->setFont(pf::Font::systemFont(kFontTitle));
    titleLabel_->setTextColor(kTitleBlue);
    contentView()->addSubview(titleLabel_);
    line_ = std::make_shared<pf::View>();
    line_->setBackgroundColor(kTitleBlue);
    contentView()->addSubview(line_);
    contentLabel_ = std::make_shared<pf::Label>();
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFont(pf::Font::systemFont(EMRDetailModel::kFontSize));
    contentLabel_->setTextColor(pf::Color::black());
    contentView()->addSubview(contentLabel_);
    bottomLine_ = std::make_shared<pf::ImageView>(pf::Image::imageNamed("line"));
    bottomLine_->setBackgroundColor(pf::Color::gray());
    contentView()->addSubview(bottomLine_);
}

void EMRDetailTableViewCell::setTitle(const std::string& title) {
    title_ = title;
    titleLabel_->setText(title);
}

void EMRDetailTableViewCell::setContent(const std::string& content) {
    content_ = content;
    contentLabel_->setText(content);
    setNeedsLayout();
}

void EMRDetailTableViewCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const double width = contentView()->bounds().width();
    titleLabel_->setFrame(pf::Rect(kSide, kTitleTop, std::max(0.0, width - 2 * kSide), kTitleHeight));
    line_->setFrame(pf::Rect(kLineLeft, titleLabel_->frame().maxY(), std::max(0.0, width - kLineLeft - kLineRight), 1));
    const double wrap = wrapWidth();
    const pf::Size text = content_.empty() ? pf::Size{0, 0}
                                           : pf::TextMeasure::boundingRect(content_, contentLabel_->font(),
                                                                           pf::Size{wrap, 1000});
    contentLabel_->setFrame(pf::Rect(kSide, line_->frame().maxY() + kGap, wrap, text.height));
    bottomLine_->setFrame(
        pf::Rect(kSide, contentLabel_->frame().maxY() + kGap, std::max(0.0, width - 2 * kSide), kBottomLineHeight));
}
