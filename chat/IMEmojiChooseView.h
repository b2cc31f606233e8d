#pragma once
// The face picker of the chat's input bar: six pages of 20 face buttons and a delete key,
// swiped sideways a whole page at a time, with a page indicator. It tells its owner which
// face code was tapped and when the delete key was.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/CollectionView.h"

namespace pf {
class PageControl;
}

class IMEmojiChooseView;

class IMEmojiChooseViewDelegate {
public:
    virtual ~IMEmojiChooseViewDelegate() = default;
    virtual void IMEmojiChooseViewClicked(IMEmojiChooseView& view, const std::string& emojiString) {
        (void)view, (void)emojiString;
    }
    virtual void deleteSelectedEmojiString(const std::string* none) { (void)none; }
};

class IMEmojiChooseView : public pf::View,
                          public pf::CollectionViewDataSource,
                          public pf::CollectionViewDelegate {
public:
    static constexpr int kPages = 6;
    static constexpr int kFacesPerPage = 20;
    static constexpr int kPageViewTag = 999;
    static constexpr double kSpacing = 8;

    explicit IMEmojiChooseView(pf::Rect frame);
    ~IMEmojiChooseView() override;
    std::string className() const override { return "IMEmojiChooseView"; }

    IMEmojiChooseViewDelegate* delegate() const { return delegate_; }
    void setDelegate(IMEmojiChooseViewDelegate* d) { delegate_ = d; }

    const std::vector<std::string>& emojiPicturesArr();
    const std::vector<std::string>& emojiTextArr();
    pf::CollectionView* emojItems() const { return grid_.get(); }
    pf::PageControl* pageControl() const { return pages_.get(); }

    // The button side on this screen: (screen width - 14 spacings) / 7.
    static double buttonSide();
    // The height of one page: 240 points on screens of scale 3 or more, else 200.
    static double pageHeight();

    int numberOfItems(pf::CollectionView&, int section) override;
    std::shared_ptr<pf::CollectionViewCell> cellForItem(pf::CollectionView&, const pf::IndexPath&) override;
    pf::Size sizeForItem(pf::CollectionView& cv, const pf::IndexPath&) override;
    double minimumLineSpacingForSection(pf::CollectionView&, int) override { return 0; }
    double minimumInteritemSpacingForSection(pf::CollectionView&, int) override { return 0; }
    void scrollViewDidEndDecelerating(pf::ScrollView&) override;

private:
    std::shared_ptr<pf::View> makePage(int page);
    void pageControlChanged();

    IMEmojiChooseViewDelegate* delegate_ = nullptr;
    std::vector<std::string> pictures_, texts_;
    std::shared_ptr<pf::CollectionView> grid_;
    std::shared_ptr<pf::PageControl> pages_;
};
