#pragma once
// The interpretation of one exam item. The opener sets the item's name (the page title and
// the item name of the request), its number, the report's four values (OrganID, PublishID,
// EncryptPwd, VerifyCode; empty texts when the item is not read from a report), the doctor
// array ("全科" and a doctor name) and whether the item comes from a typed-in report or a lab
// sheet, then pushes the page.
//
// What the member sees: the blue bar with the item's name and the back arrow; two tabs,
// "项目解读" and "相关资讯"; under "项目解读" one white card per section of the
// interpretation (its HTML shown as styled text, never run as a page); under "相关资讯" the
// news tagged with the item, fetched when the tab is first chosen, shown as news rows and
// each opening its news article page (whose favourite and share changes the row keeps);
// and a bottom bar with "有用" and its count (a praise of the item, once per page; the
// count grows only when the server accepts it; hidden when the item has no number) and
// "咨询医生", which opens the doctor list for the doctor array.
//
// While the interpretation loads a progress indicator shows. No section: a card says that
// nothing was found yet and offers "咨询医生" and "返回". No reply: the network-failure toast
// and a card with "重新加载". A reply for a page already closed is dropped.
//
// The request sends the plain item name (the service escapes it once) and, as the
// service defines it, not the item number.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doors/NewsDoors.h"
#include "platform/core/WeakHandles.h"
#include "screens/QRBCustomNavigationViewController.h"
#include "screens/YHNLrelateNewsTableViewCell.h"
#include "platform/ui/TableView.h"
#include "reports/reading/ItemInterpretation.h"

class NewsCategoryButton;
class ReadingStackView;

class NewJiBingViewController : public QRBCustomNavigationViewController,
                                public pf::TableViewDataSource,
                                public pf::TableViewDelegate,
                                public collectionNewsDelegate {
public:
    NewJiBingViewController() : QRBCustomNavigationViewController(ScreenBar{}) {}
    static constexpr double kTabHeight = 40, kBottomBarHeight = 50;

    std::string className() const override { return "NewJiBingViewController"; }

    const std::vector<std::string>& getDoctorArray() const { return getDoctorArray_; }
    void setGetDoctorArray(std::vector<std::string> v) { getDoctorArray_ = std::move(v); }
    const std::string& currentTitle() const { return currentTitle_; }
    void setCurrentTitle(std::string v) {
        currentTitle_ = std::move(v);
        setBarTitle(currentTitle_);
    }
    const std::string& currentItmeId() const { return currentItmeId_; }
    void setCurrentItmeId(std::string v) { currentItmeId_ = std::move(v); }
    const std::string& OrganID() const { return OrganID_; }
    void setOrganID(std::string v) { OrganID_ = std::move(v); }
    const std::string& PublishID() const { return PublishID_; }
    void setPublishID(std::string v) { PublishID_ = std::move(v); }
    const std::string& EncryptPwd() const { return EncryptPwd_; }
    void setEncryptPwd(std::string v) { EncryptPwd_ = std::move(v); }
    const std::string& VerifyCode() const { return VerifyCode_; }
    void setVerifyCode(std::string v) { VerifyCode_ = std::move(v); }
    bool isFromTxtReport() const { return isFromTxtReport_; }
    void setIsFromTxtReport(bool v) { isFromTxtReport_ = v; }

    void viewDidLoad() override;

    // ---- the news list ----
    int numberOfRows(pf::TableView&, int section) override;
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath&) override;
    double heightForRow(pf::TableView&, const pf::IndexPath&) override { return YHNLrelateNewsTableViewCell::kHeight; }
    void didSelectRow(pf::TableView&, const pf::IndexPath&) override;
    // The article page's changed record replaces the row's.
    void collectionNewsChangeTheNewsInfomation(const NewsRecord& news) override;

private:
    enum class State { Loading, Shown, Empty, Failed };
    enum class NewsState { NotAsked, Loading, Shown, Failed };
    struct Model {
        State state = State::Loading;
        ItemInterpretation interpretation;
        int tab = 0;
        NewsState news = NewsState::NotAsked;
        std::vector<RelatedNews> newsRows;
        bool praising = false, praised = false;
    };

    void buildViews() override;
    void render() override;
    void renderContent();
    void load();
    void loadNews();
    void praise();
    void openDoctors();
    void chooseTab(int tab);
    // The item name for texts: the opener's title, else the reply's XMMC.
    std::string itemName() const;

    std::vector<std::string> getDoctorArray_{"全科", ""};
    std::string currentTitle_, currentItmeId_, OrganID_, PublishID_, EncryptPwd_, VerifyCode_;
    bool isFromTxtReport_ = false;

    Model model_;
    std::vector<std::shared_ptr<NewsCategoryButton>> tabs_;
    std::shared_ptr<ReadingStackView> content_;
    std::shared_ptr<pf::TableView> newsTable_;
    std::shared_ptr<pf::Label> newsEmpty_;
    std::shared_ptr<pf::View> bottomBar_;
    std::shared_ptr<pf::Button> praiseButton_, doctorButton_;
    pf::WeakHandles handles_{this};
};
