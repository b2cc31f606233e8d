#pragma once
// One row of an exam-item table: the item's name (with its reference range under it in
// read mode), the result with its unit, and an up or down arrow when the result lies
// outside the range. In edit mode the row offers the editor of the item's data kind (SJLX):
// "N" a number field, "C" a text field, "S" two choice buttons titled by SJSZX, "D" a pick
// list of SJSZX; every entered value goes to the delegate with the item record. Lab mode
// shows a hospital lab item read-only (XMMC, CKFW, JYJG, JLDW) and never an arrow. A tap on
// the row hands the item's name to the click delegate. Rows are reused: every load sets
// again everything its mode and kind use.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ui/VKNListSelectUitl.h"
#include "platform/core/WeakHandles.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "records/ReportTemplate.h"

class recordInputDataDelegate {
public:
    virtual ~recordInputDataDelegate() = default;
    // identify: the row's item; value: the entered text, or nothing when cleared.
    virtual void recordDataWithIdentify(const EntryItem& identify, const std::optional<std::string>& value) {
        (void)identify, (void)value;
    }
};

class clickItemToBaikeDelegate {
public:
    virtual ~clickItemToBaikeDelegate() = default;
    virtual void clickItemGetItemText(const std::string& name) { (void)name; }
};

class SingleExcelView : public pf::TableViewCell,
                        public pf::TextFieldDelegate,
                        public VKNListSelectUitlDataSource,
                        public VKNListSelectUitlDelegate {
public:
    static constexpr const char* kReuseIdentifier = "expandCellID";
    static constexpr double kRowHeight = 45;
    static constexpr int kNegativeTag = 601, kPositiveTag = 602;

    SingleExcelView(pf::TableViewCellStyle style, std::string reuseIdentifier);
    std::string className() const override { return "SingleExcelView"; }

    // Fills the row from a typed-in item: readOrEdit true is read mode, false edit mode,
    // where oldData is the value the editor starts with.
    void loadDataToViewForEditWithDict(const EntryItem& item, bool readOrEdit,
                                       const std::optional<std::string>& oldData);
    // Fills the row read-only from a hospital lab item.
    void loadDataToViewForChemicalReportFromHospitalWithDict(const LabSheetItem& item);
    // Shows the up arrow above the upper bound, the down arrow below the lower one (the
    // down arrow wins when both hold), hides it strictly inside both bounds, and otherwise
    // leaves it as it is. A result that does not begin with a number shows no arrow.
    void compareCKSX(const std::optional<std::string>& CKSX, const std::optional<std::string>& CKXX,
                     const std::optional<std::string>& JGZ);

    recordInputDataDelegate* delegate() const { return delegate_; }
    void setDelegate(recordInputDataDelegate* d) { delegate_ = d; }
    clickItemToBaikeDelegate* clickItemDelegate() const { return clickItemDelegate_; }
    void setClickItemDelegate(clickItemToBaikeDelegate* d) { clickItemDelegate_ = d; }
    const EntryItem& dataSource() const { return dataSource_; }
    void setDataSource(EntryItem v) { dataSource_ = std::move(v); }
    const std::vector<std::string>& listArr() const { return listArr_; }

    pf::ImageView* enterImageView() const { return enterImageView_.get(); }
    pf::Label* titleLabel() const { return titleLabel_.get(); }
    pf::Label* referenceLabel() const { return referenceLabel_.get(); }
    pf::Label* inputLabel() const { return inputLabel_.get(); }
    pf::TextField* inputTextField() const { return inputTextField_.get(); }
    pf::TextField* selectTextField() const { return selectTextField_.get(); }
    pf::Label* unitLabel() const { return unitLabel_.get(); }
    pf::Button* negativeButton() const { return negativeButton_.get(); }
    pf::Button* positiveButton() const { return positiveButton_.get(); }
    pf::ImageView* arrowImageView() const { return arrowImageView_.get(); }
    // "ic_up", "ic_down", or "" while the arrow is hidden.
    std::string arrowName() const;

    void chooseNegaOrPositive(pf::Button& button);
    void tapLabel();

    void textFieldDidBeginEditing(pf::TextField& field) override;
    void textFieldDidEndEditing(pf::TextField& field) override;
    bool textFieldShouldReturn(pf::TextField& field) override;
    long numberOfRowInListUitl(VKNListSelectUitl& chooser) override;
    std::string listUitl_textForRow(VKNListSelectUitl& chooser, long row) override;
    void listUitl_SelectDidForRow(VKNListSelectUitl& chooser, long row) override;

    void layoutSubviews() override;

private:
    enum class Mode { Edit, Read, Lab };
    void report(const std::optional<std::string>& value);
    void showArrow(const std::string& name);
    void performDelay();

    Mode mode_ = Mode::Edit;
    bool unitLine_ = false;  // read and lab mode: the result over a "单位:" line
    std::string arrow_;
    recordInputDataDelegate* delegate_ = nullptr;
    clickItemToBaikeDelegate* clickItemDelegate_ = nullptr;
    EntryItem dataSource_;
    std::vector<std::string> listArr_;
    std::shared_ptr<VKNListSelectUitl> typeUtil_;
    pf::Button* oldButton_ = nullptr;
    bool clickDouble_ = false;

    std::shared_ptr<pf::ImageView> enterImageView_, arrowImageView_;
    std::shared_ptr<pf::Label> titleLabel_, referenceLabel_, inputLabel_, unitLabel_;
    std::shared_ptr<pf::TextField> inputTextField_, selectTextField_;
    std::shared_ptr<pf::Button> negativeButton_, positiveButton_;
    pf::WeakHandles loads_{this};
};
