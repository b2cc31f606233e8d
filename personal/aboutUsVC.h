#pragma once
// 关于我们: a scrolling page with the introduction (悠衡家园) and the advice (建议) as titled text
// blocks, the contact box (联系方式: QQ group, customer-service QQ, hotline, e-mail, version)
// and a footer with the copyright lines. The QQ group number opens the group's card when
// the QQ application can take it; the hotline number is dialled without a question.
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "screens/BasesViewController.h"

class aboutUsVC : public BasesViewController {
public:
    static constexpr const char* kTitle = "关于我们";
    static constexpr double kContactHeight = 210;
    aboutUsVC() : BasesViewController(ScreenBar{.title = kTitle}) {}
    std::string className() const override { return "aboutUsVC"; }

    const std::shared_ptr<pf::ScrollView>& totalScrollView() const { return scroll_; }
    const std::vector<int>& heighArray() const { return heights_; }
    const std::vector<int>& heightYArray() const { return tops_; }
    const std::shared_ptr<pf::View>& contactBox() const { return box_; }
    const std::shared_ptr<pf::View>& footer() const { return footer_; }

    // The QQ group card's address.
    static std::string groupCardAddress(const std::string& group, const std::string& key);
    // Opens the group card of the configured group (whatever it is given); true when opened.
    static bool joinGroup(const std::string& group, const std::string& key);
    static void QQqun();
    static void callPhone();

private:
    void buildViews() override;
    void addTitleAndContentTextView();
    void createConnectUI();
    void addTheLastLabelViewWithY(double y);

    std::shared_ptr<pf::ScrollView> scroll_;
    std::shared_ptr<pf::View> box_, footer_;
    std::vector<int> heights_, tops_;
};
