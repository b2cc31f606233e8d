#pragma once
// The head both community member pages share (W = the view's width, B = W/3): the
// landscape picture (W × B), the round avatar (50, tappable) overlapping its foot at
// (10, B − 20), the white nickname, "LV.n" and the points beside it, a grey line at B + 34,
// and under it one row of entry buttons (black 14-point titles, tags from the first one
// given) with thin separators; totoalHeaderHeight is the row's foot, B + 70.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class MemberHeadView : public pf::View {
public:
    const std::shared_ptr<pf::ImageView>& backImageView() const { return backImageView_; }
    const std::shared_ptr<pf::ImageView>& iconImageView() const { return iconImageView_; }
    const std::shared_ptr<pf::Label>& nickNameLabel() const { return nickNameLabel_; }
    const std::shared_ptr<pf::Label>& levelLabel() const { return levelLabel_; }
    const std::shared_ptr<pf::Label>& scoreLabel() const { return scoreLabel_; }
    const std::shared_ptr<pf::View>& lineView() const { return lineView_; }
    double totoalHeaderHeight() const { return totoalHeaderHeight_; }

protected:
    struct Separators {
        double top, height;  // below the line
    };
    // The entries' titles, the first one's tag (the next ones count up), where their
    // separators stand and what a tap on one does.
    MemberHeadView(pf::Rect frame, const std::vector<std::string>& entries, int firstTag, Separators separators,
                   std::function<void(pf::Button&)> tapped);
    // The entry with that tag; null for another tag.
    std::shared_ptr<pf::Button> entryButton(int tag) const;

private:
    std::shared_ptr<pf::ImageView> backImageView_, iconImageView_;
    std::shared_ptr<pf::Label> nickNameLabel_, levelLabel_, scoreLabel_;
    std::shared_ptr<pf::View> lineView_;
    std::vector<std::shared_ptr<pf::Button>> entries_;
    int firstTag_ = 0;
    double totoalHeaderHeight_ = 0;
};
