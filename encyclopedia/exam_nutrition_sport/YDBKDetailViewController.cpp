/*
 * Fetches one sport's record and builds the page from it in a single pass. Until the reply comes
 * there is only the grey background and the busy notice; the scroll view, the card, the text panel
 * and the share bar are all made from the record. Text heights are measured before the frames are
 * set, because each block is placed below the one before it. The entry's number has to be set
 * before the views are built, as the request is sent from there.
 */
#include "encyclopedia/exam_nutrition_sport/YDBKDetailViewController.h"

#include <algorithm>
#include <cmath>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "platform/ui/components/ImageDownloader.h"
#include "screens/Theme.h"

namespace {
constexpr double kYDBKDetailFont = 14, kLabelWidth = 42, kGap = 8, kPanelGap = 8, kTextInset = 10, kTextBottom = 15;
constexpr double kYDBKDetailBottomRoom = 40;
const pf::Color kBlue = pf::Color::rgb(100, 179, 230);
const pf::Color kGrey = pf::Color::rgb(101, 101, 101);
const pf::Color kTitleBarBlue = pf::Color::rgb(236, 247, 253);
const pf::Color kPageGrey = pf::Color::rgb(245, 245, 245);

std::shared_ptr<pf::Label> detailLabel(const std::string& text, const pf::Color& colour) {
    auto label = std::make_shared<pf::Label>();
    label->setFont(pf::Font::systemFont(kYDBKDetailFont));
    label->setTextColor(colour);
    label->setNumberOfLines(0);
    label->setText(text);
    return label;
}

// Rounded up so that a fractional height does not cut off the last line; 10000 merely leaves the
// height unbounded for wrapping.
double heightOf(const pf::Label& label, double width) {
    return std::ceil(label.sizeThatFits(pf::Size{width, 10000}).height);
}
}  // namespace

YDBKDetailViewController::YDBKDetailViewController()
    : EncyDetailViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}, {"4", "6"}) {}

// "300", "千卡", "60" and "分钟" give "300千卡/60分钟". The slash stays even when all four are empty.
std::string YDBKDetailViewController::caloriesText(const SportDetail& record) {
    return record.RL + record.RLDW + "/" + record.SJ + record.SJDW;
}

void YDBKDetailViewController::buildViews() {
    view()->setBackgroundColor(kPageGrey);
    contentView()->setBackgroundColor(kPageGrey);
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getYDXXModelWithYDXXBH(
        YDXXBH_, handles_.bind([this](ServiceResult<std::optional<SportDetail>> result) {
            // Two kinds of absence are told apart here: a null pointer means the request failed,
            // while an empty optional behind it means a reply that held no sport.
            const std::optional<SportDetail>* sport = result.value();
            if (!sport) return showLoadFailure(result);
            hideBusy();
            // A reply without the sport leaves the page empty.
            if (*sport) initSubViewWithModelDic(**sport);
        }));
}

// Reads the content view's bounds, so these must already have their size. It adds new views
// without removing earlier ones and is therefore meant to run once per page.
void YDBKDetailViewController::initSubViewWithModelDic(const SportDetail& record) {
    const pf::Rect area = contentView()->bounds();
    const double w = area.width();
    // Stops short of the foot by the share bar's height, so the bar does not cover the end of the
    // text.
    scrollView_ = std::make_shared<pf::ScrollView>(pf::Rect(0, 0, w, area.height() - EncyShareView::kHeight));
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(scrollView_);

    // The card: picture at the left, name and calories beside it. Its top counts from the
    // view's top edge, under the bar.
    const double cardTop = std::max(0.0, kCardTop - contentView()->frame().y());
    // With the content view starting at 64 the card's top is 70 - 64 = 6; from 70 downwards it is
    // held at 0 rather than going negative.
    auto card = std::make_shared<pf::View>(pf::Rect(0, cardTop, w, kCardHeight));
    card->setBackgroundColor(pf::Color::whiteColor());
    scrollView_->addSubview(card);
    picture_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, kPictureWidth, kCardHeight));
    picture_->setContentMode(pf::ContentMode::AspectFill);
    picture_->setClipsToBounds(true);
    // An entry without a picture path starts no download and keeps the blank picture area, so the
    // texts beside it do not shift.
    if (!record.TPLJ.empty()) pf::ImageDownloader::setImage(*picture_, record.TPLJ, nullptr);
    card->addSubview(picture_);
    // With w = 320 the captions start at 148, the values at 190, and the values get 320 - 5 - 190
    // = 125 points to wrap in.
    const double left = kPictureWidth + kGap, valueLeft = left + kLabelWidth, valueWidth = w - 5 - valueLeft;
    auto nameCaption = detailLabel("名称：", kBlue);
    auto caloriesCaption = detailLabel("热量：", kBlue);
    name_ = detailLabel(record.MC, kGrey);
    calories_ = detailLabel(caloriesText(record), kGrey);
    // One caption line is also the least height of a value row, so an empty name or amount still
    // keeps its row.
    const double lineHeight = heightOf(*nameCaption, kLabelWidth);
    const double nameHeight = std::max(lineHeight, heightOf(*name_, valueWidth));
    // The name's middle stays at 60 - 16 = 44 however many lines it takes, and the calories follow
    // below. A 17-point name starts at 35.5 and puts the calories at 57.5; a 34-point one starts
    // at 27 and puts them at 66.
    const double nameTop = kCardHeight / 2 - 16 - nameHeight / 2;
    nameCaption->setFrame(pf::Rect(left, nameTop + (nameHeight - lineHeight) / 2, kLabelWidth, lineHeight));
    name_->setFrame(pf::Rect(valueLeft, nameTop, valueWidth, nameHeight));
    const double caloriesTop = nameTop + nameHeight + 5;
    const double caloriesHeight = std::max(lineHeight, heightOf(*calories_, valueWidth));
    // Kept level with the first line of the amount, unlike the name's caption, which is centred
    // against its value.
    caloriesCaption->setFrame(pf::Rect(left, caloriesTop, kLabelWidth, lineHeight));
    calories_->setFrame(pf::Rect(valueLeft, caloriesTop, valueWidth, caloriesHeight));
    for (const auto& l : {nameCaption, name_, caloriesCaption, calories_}) card->addSubview(l);

    // 运动说明: a light-blue title bar over the text.
    const double panelTop = cardTop + kCardHeight + kPanelGap;
    explanation_ = detailLabel(record.ZYSX, kGrey);
    const double textHeight = heightOf(*explanation_, w - 2 * kTextInset);
    // A text 100 points high makes a panel of 37 + 10 + 100 + 15 = 162.
    const double panelHeight = kTitleBar + kTextInset + textHeight + kTextBottom;
    auto panel = std::make_shared<pf::View>(pf::Rect(0, panelTop, w, panelHeight));
    panel->setBackgroundColor(pf::Color::whiteColor());
    scrollView_->addSubview(panel);
    auto titleBar = std::make_shared<pf::View>(pf::Rect(0, 0, w, kTitleBar));
    titleBar->setBackgroundColor(kTitleBarBlue);
    panel->addSubview(titleBar);
    auto title = std::make_shared<pf::Label>(pf::Rect(15, 0, w - 30, kTitleBar));
    title->setFont(pf::Font::boldSystemFont(17));
    title->setTextColor(kBlue);
    title->setText("运动说明");
    titleBar->addSubview(title);
    // Drawn inside the title bar's last point, so it adds nothing to the panel's height.
    auto whiteLine = std::make_shared<pf::View>(pf::Rect(0, kTitleBar - 1, w, 1));
    whiteLine->setBackgroundColor(pf::Color::whiteColor());
    titleBar->addSubview(whiteLine);
    explanation_->setFrame(pf::Rect(kTextInset, kTitleBar + kTextInset, w - 2 * kTextInset, textHeight));
    panel->addSubview(explanation_);
    // With the card at 6 the panel starts at 134; 162 points of panel and 40 of spare room make a
    // content height of 336.
    scrollView_->setContentSize(pf::Size{w, panelTop + panelHeight + kYDBKDetailBottomRoom});

    // Needs the record for the collected state and the name to share, so an empty page gets no
    // bar.
    addShareBar(flagOf(record.IsSC), record.MC);
}
