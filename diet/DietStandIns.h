#pragma once
// Screens and views of the diet feature that are still to be built: each keeps its class
// name, its title and what its opener hands it, and shows the line saying the feature is
// not built yet.
//   - FootSearchViewController: the diet keyword search "搜索";
//   - RecipesSearchResultViewController: the search results "搜索结果" (searchString,
//     KeyWordORNot, searcharFilterArray);
//   - EfficacyView: the efficacy keywords page of the diet home (a view with a delegate).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DelegateRef.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"
#include "screens/QRBCustomNavigationViewController.h"


class FootSearchViewController : public QRBCustomNavigationViewController {
public:
    FootSearchViewController() : QRBCustomNavigationViewController(ScreenBar{.title = "搜索"}) {}
    std::string className() const override { return "FootSearchViewController"; }
    void buildViews() override;
};

class RecipesSearchResultViewController : public QRBCustomNavigationViewController {
public:
    RecipesSearchResultViewController() : QRBCustomNavigationViewController(ScreenBar{.title = "搜索结果"}) {}
    std::string className() const override { return "RecipesSearchResultViewController"; }
    void buildViews() override;
    const std::string& searchString() const { return searchString_; }
    void setSearchString(std::string v) { searchString_ = std::move(v); }
    bool KeyWordORNot() const { return keyWordORNot_; }
    void setKeyWordORNot(bool v) { keyWordORNot_ = v; }
    const std::vector<std::string>& searcharFilterArray() const { return searcharFilterArray_; }
    void setSearcharFilterArray(std::vector<std::string> v) { searcharFilterArray_ = std::move(v); }

private:
    std::string searchString_;
    bool keyWordORNot_ = false;
    std::vector<std::string> searcharFilterArray_;
};

class EfficacyViewDelegate {
public:
    virtual ~EfficacyViewDelegate() = default;
    virtual void searchButtonClcik(pf::Button* sender, const std::vector<std::string>& params) {
        (void)sender, (void)params;
    }
};

class EfficacyView : public pf::View {
public:
    EfficacyView();
    std::string className() const override { return "EfficacyView"; }
    EfficacyViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(EfficacyViewDelegate* d) { delegate_.set(d); }
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> notice_;
    pf::DelegateRef<EfficacyViewDelegate> delegate_;
};
