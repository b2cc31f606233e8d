#pragma once
// A full-screen album of zoomable pictures on black, paged sideways, with the page label
// "2/5" near the bottom left. The opener sets the pictures (`imgArr`: addresses beginning
// "http", images, or file names under Library/Caches) and the picture to start on
// (`currentIndex`; one the list does not have is ignored, and no page is made until the
// pictures are scrolled). Pages are made as they come into view: the picture shown and its two
// neighbours at first, then the page scrolled to each time the scroller comes to rest; a
// made page stays until the album goes. A single tap on a picture closes the album.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/gfx/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "reports/entry/PhotoView.h"

class YBAlbumViewController : public pf::ViewController, public pf::ScrollViewDelegate, public PhotoViewDelegate {
public:
    // A picture of the album: an address or a file name (text), or an image.
    using Picture = std::variant<std::string, std::shared_ptr<pf::Image>>;

    std::string className() const override { return "YBAlbumViewController"; }

    std::vector<Picture>& imgArr() { return imgArr_; }
    void setImgArr(std::vector<Picture> pictures) { imgArr_ = std::move(pictures); }
    long currentIndex() const { return currentIndex_; }
    void setCurrentIndex(long i) { currentIndex_ = i; }
    pf::ScrollView* scrollView() const { return scrollView_.get(); }
    pf::Label* sliderLabel() const { return sliderLabel_.get(); }
    // The page of picture i, or null while it is not made.
    PhotoView* pageAt(std::size_t i) const { return i < pages_.size() ? pages_[i].get() : nullptr; }
    std::size_t builtPages() const;

    void viewDidLoad() override;
    // Shows picture i and makes its page and its neighbours'; an index the list does not
    // have is ignored.
    void setPicCurrentIndex(long i);

    void scrollViewDidEndDecelerating(pf::ScrollView& sv) override;
    void TapHiddenPhotoView() override;

private:
    void buildPage(long i);
    void showLabel(long shown);
    std::vector<Picture> imgArr_;
    long currentIndex_ = 0;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::shared_ptr<pf::Label> sliderLabel_;
    std::vector<std::shared_ptr<PhotoView>> pages_;  // null: not made yet
};
