#pragma once
// The face picker of the community editors: a horizontally paged panel of the 75 faces,
// 36 to a page (pages of 36, 36 and 3) in a 9 × 4 grid, each cell one ninth of the page
// wide and a quarter of it high. A tap on a face reports that face to the delegate. The
// editors make it just below the screen and slide it up themselves.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/View.h"

class facialViewDelegate {
public:
    virtual ~facialViewDelegate() = default;
    virtual void selectedFacialView(const std::string& face) { (void)face; }
};

class FacialView : public pf::View {
public:
    static constexpr std::size_t kFacesPerPage = 36;
    static constexpr int kColumns = 9;
    static constexpr int kRows = 4;

    explicit FacialView(pf::Rect frame);
    std::string className() const override { return "FacialView"; }

    const std::vector<std::string>& faces() const { return faces_; }
    const std::shared_ptr<pf::ScrollView>& scrollView() const { return scrollView_; }
    facialViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(facialViewDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<facialViewDelegate> d) { delegate_.set(std::move(d)); }
    std::size_t pageCount() const { return pages_.size(); }
    // The face cells of one page, in list order.
    std::vector<std::shared_ptr<pf::View>> facesOfPage(std::size_t page) const;

    // The face at that list position was tapped.
    void tapFace(std::size_t position);

private:
    void loadScrollView();
    void loadFaceViews();

    std::vector<std::string> faces_;
    std::shared_ptr<pf::ScrollView> scrollView_;
    std::vector<std::shared_ptr<pf::View>> pages_;
    pf::DelegateRef<facialViewDelegate> delegate_;
};
