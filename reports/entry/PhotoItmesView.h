#pragma once
// The recognised-text panel: "关键字解读", the keywords the server found in a picture (each
// opens its interpretation through the owner), over "识别结果", the recognised text
// (PhotoResultView). Tapping a section's title bar expands or restores it; while the text is
// edited it lies above the keyboard. The owner fetches and saves; the panel only shows.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/TableView.h"
#include "reports/entry/ImageReportReply.h"
#include "reports/entry/PhotoResultView.h"

class PhotoItemsViewDelegate {
public:
    virtual ~PhotoItemsViewDelegate() = default;
    virtual void PhotoItmesViewSelectedModel(const entry_calls::PictureRow& row) { (void)row; }
    virtual std::string PhotoItmesViewUserCopyImageBasesContent() { return {}; }
    virtual bool PhotoItmesViewRefreshedByUserEditedWithModel(const std::string& text) { return (void)text, false; }
};

class PhotoItmesView : public pf::View,
                       public pf::TableViewDataSource,
                       public pf::TableViewDelegate,
                       public PhotoResultViewDelegate {
public:
    static constexpr double kTitleHeight = 35;
    static constexpr double kRowHeight = 27;
    static constexpr double kKeyboardHeight = 216;

    static std::shared_ptr<PhotoItmesView> initWithFrame(pf::Rect frame, double statusBarOffset);
    std::string className() const override { return "PhotoItmesView"; }

    void setDelegates(PhotoItemsViewDelegate* d) { delegates_ = d; }
    pf::TableView* itemsTableView() const { return table_.get(); }
    PhotoResultView* resultView() const { return resultView_.get(); }
    const std::vector<entry_calls::PictureRow>& sourceArray() const { return sourceArray_; }
    bool tableViewShowStatus() const { return tableViewShowStatus_; }
    bool lowViewOpenOrClose() const { return lowViewOpenOrClose_; }
    bool keyboardOpen() const { return keyboardOpen_; }
    pf::Control* titleControl() const { return titleControl_.get(); }

    // The whole answer of an "XD" reply: keywords and text.
    void FitstPhotoItmesViewRefreshViewWithModel(const ImageReportAnswer& answer);
    // The keywords of a saved text.
    void PhotoItmesViewRefreshViewWithModel(std::vector<entry_calls::PictureRow> rows);

    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView& tv, const pf::IndexPath& path) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return kRowHeight; }
    void didSelectRow(pf::TableView& tv, const pf::IndexPath& path) override;

    bool PhotoResultViewRefreshViewWithModel(const std::string& text) override;
    std::string PhotoResultViewUserCopyImageBasesContent() override;
    void PhotoResultViewUpRemoveView() override;
    void PhotoResultViewResumeViews() override;

private:
    void build();
    void tapKeywordTitle();
    void tapTextTitle();
    void setTextSection(pf::Rect frame, double textHeight);
    double W() const { return frame().width(); }
    double H() const { return frame().height(); }

    std::shared_ptr<pf::TableView> table_;
    std::shared_ptr<PhotoResultView> resultView_;
    std::shared_ptr<pf::Control> titleControl_, background_;
    std::vector<entry_calls::PictureRow> sourceArray_;
    PhotoItemsViewDelegate* delegates_ = nullptr;
    bool tableViewShowStatus_ = true;
    bool lowViewOpenOrClose_ = true;
    bool keyboardOpen_ = false;
    double top_ = 0;
};
