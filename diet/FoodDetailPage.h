#pragma once
// What the recipe page and the food-material page share: their blue 64-point bar (the
// back button, the title, the share button "icon_zixun_fenxiang"), the grey scroll view
// between the bar's status band and the sheet's 40-point strip, the record-a-meal sheet,
// the sign-in gate, the collect request and the share sequence.
//
// - The opener sets identifier (the food's SWBH), nameStr (its name, shown on the sheet)
//   and, from a list of collected foods, delegate (told after each collect or uncollect
//   that went through).
// - Collecting, uncollecting and recording a meal need a signed-in member: signed out, the
//   page leaves "2" under "LoginAccount_Success_Back", opens the sign-in and sends nothing.
//   A collect tap is ignored while the page's collect request is out; the page's collect
//   state changes only when the server says ReturnSuccess 0.
// - A meal button raises the sheet (the chosen button grey), 取消 lowers it, 保存 lowers it
//   and records the food as that meal of the chosen day: "保存成功" when the server says
//   ReturnSuccess 0, else "网络不给力".
// - 分享 (no sign-in needed) asks for the food's share link; the share sheet opens with the
//   link, the text "NR,url" and the page's picture only for ReturnSuccess 0 and a link; a
//   failed request says "网络不给力". The button ignores taps while the request is out.
// - Requests of a signed-out member carry "(null)" as the member number.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "diet/DietRecords.h"
#include "diet/RecordDietView.h"
#include "foundation/QDCollectDelegate.h"
#include "platform/core/DelegateRef.h"
#include "platform/core/Value.h"
#include "platform/core/WeakHandles.h"
#include "platform/gfx/Image.h"
#include "platform/ui/ScrollView.h"
#include "screens/QRBCustomNavigationViewController.h"

class FoodDetailPage : public QRBCustomNavigationViewController, public RecordTheMealProtocol {
public:
    static const pf::Color kBody;
    static constexpr double kStrip = 40, kStatusBand = 20;
    // A reply without the page's record.
    static constexpr const char* kDataError = "数据错误";
    // The page of a listed food record: the recipe page for FLDH 1, the food-material page
    // for FLDH 2 (none for another kind), with its identifier (SWBH) and name (MC) set.
    static std::shared_ptr<FoodDetailPage> forRecord(const diet::Food& record);

    explicit FoodDetailPage(std::string title);
    ~FoodDetailPage() override;

    const std::string& identifier() const { return identifier_; }
    void setIdentifier(std::string v) { identifier_ = std::move(v); }
    const std::string& nameStr() const { return nameStr_; }
    void setNameStr(std::string v) { nameStr_ = std::move(v); }
    QDCollectDelegate* collectDelegate() const { return delegate_.get(); }
    void setDelegate(QDCollectDelegate* d) { delegate_.set(d); }
    void setDelegate(std::weak_ptr<QDCollectDelegate> d) { delegate_.set(std::move(d)); }

    pf::ScrollView* backgroundScrollView() const { return backgroundScrollView_.get(); }
    RecordDietView* recordDietView() const { return recordDietView_.get(); }
    pf::Button* shareButton() const { return rightBarButton().get(); }
    long recondWhichMeal() const { return recondWhichMeal_; }
    bool isCollecting() const { return collecting_; }

    void clickTheMeal(pf::Button& button) override;
    void saveTheMealWithDate(const std::string& date) override;
    void cancelRecordTheMeal() override;
    void shareToFriends();
    void rightBarButtonClick(pf::Button& button) override {
        (void)button;
        shareToFriends();
    }

protected:
    void buildViews() override;
    // The kind sent with collect and meal requests ("1" recipe, "2" food material), the
    // share kind, and the picture a share sends.
    virtual std::string kind() const = 0;
    virtual std::string shareType() const = 0;
    virtual std::shared_ptr<pf::Image> sharePicture() const = 0;
    // Sends the detail request; the page builds its body from the reply.
    virtual void getDictionary() = 0;

    // The member number sent with requests; "(null)" in the parameter texts when signed out.
    static std::optional<std::string> memberNumber();
    static std::string memberNumberText();
    // True when signed in; otherwise opens the sign-in with return code "2".
    bool signedInOrAsk();
    void createRecordDietView();
    // Collects (collected false) or uncollects (true); `changed` runs after a ReturnSuccess 0.
    // Any other answer says the server's message, else "网络不给力".
    void sendCollect(bool collected, std::function<void()> changed);

    std::shared_ptr<pf::ScrollView> backgroundScrollView_;
    std::shared_ptr<RecordDietView> recordDietView_;

private:
    void placeSheet(double visible);
    std::string identifier_, nameStr_;
    pf::DelegateRef<QDCollectDelegate> delegate_;
    pf::Button* oldButton_ = nullptr;
    long recondWhichMeal_ = 0;
    bool collecting_ = false;

protected:
    pf::WeakHandles handles_{this};
};
