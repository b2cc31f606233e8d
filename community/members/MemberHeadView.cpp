/*
 * Builds the whole head in the constructor, each piece placed at a fixed offset from b, a third of
 * the width, and the entry buttons in equal shares under the line. Tags count up from firstTag in
 * the order the buttons are stored, which is what lets entryButton turn a tag back into an index.
 * The frames are worked out once from the given width, so another width needs another view.
 */
#include "community/members/MemberHeadView.h"

#include "screens/CommunityImages.h"

namespace {
constexpr double kIcon = 50, kIconLeft = 10, kTextLeft = 75, kEntryHeight = 35;
const pf::Color kLevel = pf::Color::rgb(57, 57, 57);

std::shared_ptr<pf::Label> label(pf::Rect frame, double size) {
    auto l = std::make_shared<pf::Label>(frame);
    l->setFont(pf::Font::systemFont(size));
    return l;
}
}  // namespace

MemberHeadView::MemberHeadView(pf::Rect frame, const std::vector<std::string>& entries, int firstTag,
                               Separators separators, std::function<void(pf::Button&)> tapped)
    : pf::View(frame), firstTag_(firstTag) {
    const double w = frame.width(), b = w / 3;
    setBackgroundColor(pf::Color::whiteColor());
    backImageView_ = std::make_shared<pf::ImageView>(pf::Rect(0, 0, w, b));
    backImageView_->setImage(CommunityImages::named("community_back_image"));
    addSubview(backImageView_);
    iconImageView_ = std::make_shared<pf::ImageView>(pf::Rect(kIconLeft, b - 20, kIcon, kIcon));
    iconImageView_->setImage(CommunityImages::named("memListDefault"));
    // Half of 50 gives a radius of 25, a full circle; the mask on the next line is what cuts the
    // square picture to it.
    iconImageView_->layer().setCornerRadius(kIcon / 2);
    iconImageView_->layer().setMasksToBounds(true);
    iconImageView_->setUserInteractionEnabled(true);
    addSubview(iconImageView_);
    nickNameLabel_ = label(pf::Rect(kTextLeft, b - 20, 150, 15), 15);
    nickNameLabel_->setTextColor(pf::Color::whiteColor());
    addSubview(nickNameLabel_);
    levelLabel_ = label(pf::Rect(kTextLeft, b + 5, 100, 15), 13);
    levelLabel_->setTextColor(kLevel);
    addSubview(levelLabel_);
    scoreLabel_ = label(pf::Rect(kTextLeft, b + 22, 150, 10), 11);
    addSubview(scoreLabel_);
    lineView_ = std::make_shared<pf::View>(pf::Rect(0, b + 34, w, 1));
    lineView_->setBackgroundColor(pf::Color::white(0.5, 0.4));
    addSubview(lineView_);
    const double top = lineView_->frame().maxY(), n = static_cast<double>(entries.size());
    // The buttons share one callback through this pointer, which keeps it alive as long as a
    // handler holds it. It must contain a function: calling an empty std::function throws at the
    // tap.
    auto onTap = std::make_shared<std::function<void(pf::Button&)>>(std::move(tapped));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With w = 300 and three entries x is 0, 100 and 200. An empty list makes n zero, but then
        // the loop never runs and nothing is divided.
        const double x = static_cast<double>(i) * w / n;
        auto e = std::make_shared<pf::Button>(pf::Rect(x, top, w / n, kEntryHeight));
        e->setTitle(entries[i], pf::ControlState::Normal);
        e->setTitleColor(pf::Color::black(), pf::ControlState::Normal);
        e->titleLabel()->setFont(pf::Font::systemFont(14));
        e->setTag(firstTag + static_cast<int>(i));
        e->addTarget(
            this, [onTap](pf::Control& c) { (*onTap)(static_cast<pf::Button&>(c)); }, pf::ControlEvents::TouchUpInside);
        addSubview(e);
        entries_.push_back(e);
        // A separator stands at the left edge of its entry, so the first has none: three entries
        // get two.
        if (i == 0) continue;
        auto separator = std::make_shared<pf::View>(pf::Rect(x, top + separators.top, 1, separators.height));
        separator->setBackgroundColor(pf::Color::white(0.5, 0.5));
        addSubview(separator);
    }
    totoalHeaderHeight_ = top + kEntryHeight;
}

std::shared_ptr<pf::Button> MemberHeadView::entryButton(int tag) const {
    // With firstTag 100 and three entries, tag 102 gives index 2, while 99 gives -1 and 103 gives
    // 3, both answered with null.
    const int i = tag - firstTag_;
    return i >= 0 && i < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(i)] : nullptr;
}
