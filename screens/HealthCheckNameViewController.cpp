/*
 * Turns one typed name into stored report records and decides which screen follows. The lookup
 * runs in a fixed order: the operator's service first, then the outside addresses found in its
 * records, then the way home, with early returns that keep the member on the form. The user
 * default YHNL_UserName_AddReport is shared state: the back button and a lookup that found records
 * remove it, and an empty lookup reads it to choose between an alert and another search screen.
 */
#include "screens/HealthCheckNameViewController.h"

#include <algorithm>
#include <vector>

#include "foundation/AppendString.h"
#include "foundation/Configuration.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "screens/ReportFinding.h"
#include "screens/SearchReportViewController.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"
#include "services/ClientXMLObject.h"
#include "services/JSONParser.h"
#include "services/LoginParameter.h"

void HealthCheckNameViewController::buildViews() { addNavBarBelowView(); }

void HealthCheckNameViewController::addNavBarBelowView() {
    auto root = contentView();
    const double W = root->bounds().width();
    lableStr_ = "如果你在体检中心预留了姓名";
    desLable_ = std::make_shared<pf::Label>(pf::Rect(10, 0, W - 20, 50));
    desLable_->setText(lableStr_);
    desLable_->setFont(pf::Font::systemFont(14));
    desLable_->setTextColor(theme::kBrand);
    desLable_->setBackgroundColor(pf::Color::clear());
    desLable_->setNumberOfLines(2);
    root->addSubview(desLable_);

    nameTextField_ = std::make_shared<OBTextField>(pf::Rect(10, 50, W - 20, 40), "请输入体检时登记的姓名",
                                                   pf::KeyboardType::Default, 16, pf::TextBorderStyle::None,
                                                   pf::Color::black(), false, pf::ReturnKeyType::Go);
    nameTextField_->obTextField()->setTextLimit(typed_limits::kPersonName);
    nameTextField_->setBackgroundColor(pf::Color::whiteColor());
    nameTextField_->layer().setCornerRadius(5);
    root->addSubview(nameTextField_);

    // The right edge lines up with the field above: on a width of 320 the button runs from 210 to
    // 310 and the field from 10 to 310.
    nextBtn_ = std::make_shared<pf::Button>(pf::Rect(W - 110, 107, 100, 40));
    nextBtn_->setTitle("下一步", pf::ControlState::Normal);
    nextBtn_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    nextBtn_->titleLabel()->setFont(pf::Font::systemFont(20));
    nextBtn_->setBackgroundImage(pf::Image::imageNamed("NewRegisterButton.png"), pf::ControlState::Normal);
    // The call is virtual, so a subclass that keeps this form gets its own lookup behind the same
    // button.
    nextBtn_->addTarget(this, [this](pf::Control&) { checkLoginOrRegister(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(nextBtn_);
}

void HealthCheckNameViewController::viewWillAppear(bool animated) {
    QRBCustomNavigationViewController::viewWillAppear(animated);
    // A subclass that replaces addNavBarBelowView may leave the field unset, hence the test.
    if (nameTextField_) nameTextField_->obTextField()->becomeFirstResponder();
}

void HealthCheckNameViewController::leftBarButtonClick(pf::Button&) {
    // A screen tagged "push" is dismissed without touching the user defaults; only the other way
    // back changes the two keys below.
    if (isPushed()) {
        dismissViewControllerAnimated(false);
        return;
    }
    auto& defaults = pf::UserDefaults::standard();
    // Without this removal a later empty lookup could still take the alert branch in
    // checkLoginOrRegister.
    defaults.removeObjectForKey("YHNL_UserName_AddReport");
    defaults.synchronize();
    defaults.setObject(pf::Value("1"), "YHNL_Auto_popNameView");
    defaults.synchronize();
    view()->endEditing(true);
    if (auto* nav = navigationController()) nav->popViewControllerAnimated(true);
}

void HealthCheckNameViewController::alert(const std::string& title, const std::string& message) {
    alert_ = pf::AlertView::create(title, message, nullptr, "确定");
    alert_->show();
}

void HealthCheckNameViewController::checkLoginOrRegister() {
    view()->endEditing(true);
    const std::string name = nameTextField_->obTextField()->text();
    if (name.empty()) {
        toast("请输入姓名");
        return;
    }
    auto& defaults = pf::UserDefaults::standard();
    const auto account = report_finding::accountNumber();
    const auto mobile = SignedInAccount::mobile();
    // Encoded once here; the operator's request and the outside requests carry this same text.
    const std::string encoded = AppendString::appendStringEncodeURLWithString(name);
    const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("QueryRepByMobile");
    pf::Array& result = ClientXMLObject::clientxmlObject().GetYHHomeHealethReportList_SJHM_WithGUID(
        auth[0], auth[1], auth[2], auth[3], account, mobile, encoded);
    const auto judged = report_finding::reportList(result);
    // The lost sign-in must be tested before the general failure, otherwise the member would get
    // the alert of the next line as well.
    if (report_finding::endedSignIn(judged, *this)) return;
    if (!judged) return alert("提示", judged.failureText(kNetworkFailureMild));

    defaults.setBool(false, "RELATE_REPORT_IDENTIFY");
    // The array is walked again in the outside loop, so it must stay alive and unchanged until the
    // end of the method.
    const pf::Array& records = *judged.value();
    if (records.empty()) {
        // A missing key is read as empty text; a stored value that parses to 1 selects the alert.
        if (pf::Text::intValue(defaults.stringForKey("YHNL_UserName_AddReport").value_or("")) == 1) {
            alert_ = pf::AlertView::create("温馨提示", "没有查询到报告", nullptr, "哦");
            // The alert may outlive the screen: its button holds the screen weakly.
            alert_->addButton("咋回事", handles_.bind([this] {
                // The page opens 0.1 second after the tap. The handle is bound a second time
                // because the screen can also go away during that wait.
                pf::RunLoop::main().postAfter(0.1, handles_.bind([this] { help(); }));
            }));
            alert_->show();
        } else if (auto* nav = navigationController()) {
            nav->pushViewController(std::make_shared<SearchReportViewController>(), true);
        }
        return;
    }
    // Removed only once there are records: after an empty answer the key stays, so another try
    // from this screen is told the same way.
    defaults.removeObjectForKey("YHNL_UserName_AddReport");
    defaults.synchronize();

    // Keeps the addresses in the order first met, without repeats: records pointing to A, B and A
    // give A, B and so two requests.
    std::vector<std::string> addresses;
    for (const pf::Value& record : records) {
        const pf::Dict* fields = record.dict();
        if (!fields) continue;
        if (report_finding::keptByService(record)) {
            report_finding::storeRecord(*fields, account, nullptr);
        } else if (auto address = report_finding::outsideAddress(record)) {
            if (std::find(addresses.begin(), addresses.end(), *address) == addresses.end())
                addresses.push_back(*address);
        }
    }
    // Statuses "1" and "2" end the whole run, while other answers only end the turn of their own
    // address. With A, B and C, a "2" from B leaves the reports of A stored, C unasked and the
    // member on this screen.
    for (const std::string& address : addresses) {
        pf::Dict outside = JSONParser::jsonParser().GetYHHomeHealethReportList_In_Third_Services__SJHM_WithThird_Service(
            address, account, mobile, encoded);
        const pf::Value reply(outside);
        const report_finding::OutsideAnswer answer = report_finding::readOutside(reply);
        if (answer.status == "1") return toast(kNetworkFailureMild);
        if (answer.status == "2") return toast(report_finding::failureText(reply, kNetworkFailureMild));
        if (answer.status != "3") continue;
        if (!answer.success) {
            // A failed answer is told with its words, or the network failure when it has none.
            toast(report_finding::failureText(reply, kNetworkFailureMild));
            continue;
        }
        for (const pf::Value& item : answer.reports) {
            // An outside report is laid over the first operator record with the same address. Keys
            // of the report win and the rest come from the record: {a:1, b:2} with {b:5, c:6}
            // gives {a:1, b:5, c:6}.
            auto first = std::find_if(records.begin(), records.end(), [&](const pf::Value& r) {
                return report_finding::outsideAddress(r) == std::optional<std::string>(address);
            });
            if (first == records.end() || !first->dict() || !item.dict()) continue;
            pf::Dict merged = *first->dict();
            for (const auto& [key, value] : *item.dict()) merged.set(key, value);
            report_finding::storeRecord(std::move(merged), account, "Y");
        }
    }
    view()->endEditing(true);
    // Also reached when an outside answer was skipped or told as failed, since those cases only
    // continue the loop.
    report_finding::goHome(*this, isPushed());
}

void HealthCheckNameViewController::help() {
    auto page = std::make_shared<HelpWebViewController>();
    // Title and address are set before the push because the page loads its address in viewDidLoad.
    page->setMyTitle("查不到报告");
    page->setUrlStr(JSONParser::joinPath(Configuration::shared().string(ConfigKey::kApiHost),
                                         "Web/help.aspx?type=cbdbg"));
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

std::string HealthCheckNameViewController::encodeURL(const std::string& text) {
    return pf::Text::percentEscapeKeeping(text, "-._~");
}
