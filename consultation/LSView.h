#pragma once
// One labelled row of five stars: the label at the left and a star row right of it. A
// finger on the stars sets the score; each change is kept as the number of stars with six
// decimals ("3.000000" for three) under the label text, and the whole record of scores
// is handed to the delegate. The newer evaluation screen stacks four of these rows.
#include <memory>
#include <string>

#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/ui/View.h"
#include "platform/ui/components/StarRatingView.h"

namespace pf {
class Label;
}

class SaveStarValuedelegate {
public:
    virtual ~SaveStarValuedelegate() = default;
    // The scores so far, label text to stars as text.
    virtual void saveStarValue(const pf::Dict& savaData) { (void)savaData; }
};

class LSView : public pf::View, public pf::StarRatingViewDelegate {
public:
    explicit LSView(pf::Rect frame);
    std::string className() const override { return "LSView"; }

    // Keeps the count and the label, and builds the row (once): the label at (5, 5),
    // 100 wide, and the five stars (row height - 5) high right of it, 6 from the top.
    void countOfstars(int count, const std::string& string);

    // The star row (built on first use).
    const std::shared_ptr<pf::StarRatingView>& star();
    const pf::Dict& savaData() const { return savaData_; }
    const std::string& aString() const { return aString_; }
    int starCount() const { return count_; }

    SaveStarValuedelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SaveStarValuedelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<SaveStarValuedelegate> d) { delegate_.set(std::move(d)); }

    void didChangeScorePercent(pf::StarRatingView&, double scorePercent) override;

private:
    int count_ = 5;
    std::string aString_;
    double rowHeight_ = 0;
    std::shared_ptr<pf::Label> label_;
    std::shared_ptr<pf::StarRatingView> star_;
    pf::Dict savaData_;
    pf::DelegateRef<SaveStarValuedelegate> delegate_;
};
