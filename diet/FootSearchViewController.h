#pragma once
// The diet keyword search. Its own 64-point bar (38, 173, 223) holds a 25 x 25 back button
// and the search bar (FootSearchBar, "请输入食材/食谱的关键字"); below it a white panel of
// the common keywords of the diet service (GetCXGJZList), four to a row, and a white panel
// of the member's search history, newest first, closed by the row "清空搜索历史".
//
// Every search opens the results by keyword: a typed text (blank ones say "请输入内容";
// the text goes as typed and joins the history, "searchHistoryKeyPath", when it is not
// there yet), a common keyword, or a history row (these two leave the history alone).
// When the screen comes back after the results started a keyword search
// ("isFromSearchResultVC"), it asks for the keywords again and rebuilds both panels.
//
// The keyword list carries no verdict: a reply's keywords are shown whatever its status
// says, and what is shown is kept ("k_search_gjz_array") for when the request fails (no
// answer, or a reply that does not read); a reply without keywords leaves those shown as
// they are. A failure with no keywords kept shows the bar alone and says "网络不给力". An
// empty keyword list shows the panel's title alone, 40 high.
#include <memory>
#include <string>

#include "diet/DietRecords.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "screens/QRBCustomNavigationViewController.h"

class GjzView;

class FootSearchBarDelegate {
public:
    virtual ~FootSearchBarDelegate() = default;
    virtual void footSearchBarWithSearchParam(const std::string& text) = 0;
};

// A white rounded search bar: a text input and a square search button at the right.
class FootSearchBar : public pf::View, public pf::TextFieldDelegate {
public:
    FootSearchBar();
    ~FootSearchBar() override;
    std::string className() const override { return "FootSearchBar"; }
    pf::TextField* textField() const { return textField_.get(); }
    pf::Button* searchButton() const { return searchButton_.get(); }
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(std::string v);
    // The stored text, not what was typed since.
    const std::string& text() const { return text_; }
    void setText(std::string v);
    void setFont(const pf::Font& font);
    FootSearchBarDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(FootSearchBarDelegate* d) { delegate_.set(d); }

    bool textFieldShouldReturn(pf::TextField& field) override;
    void searchButtonClick();
    void layoutSubviews() override;

private:
    std::shared_ptr<pf::TextField> textField_;
    std::shared_ptr<pf::Button> searchButton_;
    std::string placeholder_, text_;
    pf::DelegateRef<FootSearchBarDelegate> delegate_;
};

class FootSearchViewController : public QRBCustomNavigationViewController, public FootSearchBarDelegate {
public:
    static constexpr const char* kPlaceholder = "请输入食材/食谱的关键字";
    static constexpr const char* kKeywordsKey = "k_search_gjz_array";
    static constexpr const char* kHistoryKey = "searchHistoryKeyPath";
    static constexpr const char* kFromResultsKey = "isFromSearchResultVC";
    static constexpr const char* kClearTitle = "清空搜索历史";
    static constexpr const char* kEmptyText = "请输入内容";
    static const pf::Color kBar;

    FootSearchViewController();
    std::string className() const override { return "FootSearchViewController"; }

    void viewWillAppear(bool animated) override;
    void footSearchBarWithSearchParam(const std::string& text) override;
    static bool judgeParamIsNull(const std::optional<std::string>& text);

    const std::vector<diet::Keyword>& dataArray() const { return dataArray_; }
    double GJZHeight() const { return GJZHeight_; }
    double historyHeght() const { return historyHeght_; }
    FootSearchBar* searchBar() const { return searchBar_.get(); }
    pf::ScrollView* bottomScrollView() const { return bottomScrollView_.get(); }
    pf::View* cotainView() const { return cotainView_.get(); }
    pf::View* searchGjzView() const { return searchGjzView_.get(); }
    pf::View* historyView() const { return historyView_.get(); }

protected:
    void buildViews() override;

private:
    void supportingData();
    void addHomeNavigationBar();
    void addSearchKeyWordView();
    void refreshBottomView();
    void searchWithKeyWord(GjzView& cell);
    void gotoSearchFood(const std::string& text);
    void deleteHistory();
    void closeKeyBoard();
    void openResults(const std::string& keyword);

    std::vector<diet::Keyword> dataArray_;
    double GJZHeight_ = 0, historyHeght_ = 0;
    std::shared_ptr<FootSearchBar> searchBar_;
    std::shared_ptr<pf::ScrollView> bottomScrollView_;
    std::shared_ptr<pf::View> cotainView_, searchGjzView_, historyView_;
    pf::WeakHandles handles_{this};
};
