/*
 * Finds a member's reports at a chosen hospital with the account and password that hospital gave
 * out. The hospital comes from a picker, which hands its choice back through the user defaults;
 * viewWillAppear reads it on return. The search then takes one of two routes: the hospital's own
 * service when its entry names an address, else the report service. Either way the records found
 * go through storeFound, and only when at least one was stored does the screen go home.
 */
#include "screens/SearchReportViewController.h"

#include "doors/FamilyDoors.h"
#include "foundation/ui/TypedTextLimits.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/ui/NavigationController.h"
#include "screens/ArchiveTheme.h"
#include "screens/ReportFinding.h"
#include "screens/ShellTabBars.h"
#include "screens/Theme.h"
#include "services/ClientXMLObject.h"
#include "services/JSONParser.h"
#include "services/LoginParameter.h"

namespace {
constexpr double kSide = 15, kRowHeight = 44, kGap = 12, kTop = 20;
constexpr const char* kHospitalKey = "User_Selected_Hospital";
}  // namespace

void SearchReportViewController::buildViews() {
    auto& defaults = pf::UserDefaults::standard();
    // Drops the choice left by an earlier visit; otherwise viewWillAppear would take it up as if
    // the member had just picked it here.
    defaults.removeObjectForKey(kHospitalKey);
    defaults.synchronize();
    auto root = contentView();
    const double W = root->bounds().width();
    auto hospitalRow = std::make_shared<pf::View>(pf::Rect(kSide, kTop, W - 2 * kSide, kRowHeight));
    hospitalRow->setBackgroundColor(pf::Color::whiteColor());
    hospitalRow->layer().setCornerRadius(5);
    root->addSubview(hospitalRow);
    selectHospTextField_ = std::make_shared<pf::TextField>(pf::Rect(10, 0, W - 2 * kSide - 20, kRowHeight));
    selectHospTextField_->setPlaceholder("请选择体检医院");
    selectHospTextField_->setFont(pf::Font::systemFont(16));
    // The field only displays the hospital's name. The button added after it covers the whole row
    // and takes the taps.
    selectHospTextField_->setEnabled(false);
    hospitalRow->addSubview(selectHospTextField_);
    selectHospBtn_ = std::make_shared<pf::Button>(hospitalRow->bounds());
    selectHospBtn_->addTarget(this, [this](pf::Control&) { clickPopUserSlectHospital(); },
                              pf::ControlEvents::TouchUpInside);
    hospitalRow->addSubview(selectHospBtn_);

    double y = kTop + kRowHeight + kGap;
    // Each call places a field at the current y and moves y down by 44 + 12 = 56. Starting from 20
    // + 44 + 12 = 76, the account sits at 76 and the password at 132, leaving y at 188 and the
    // next button at 196. Further fields must be made before that button.
    auto field = [&](const char* placeholder, bool secure) {
        auto f = std::make_shared<OBTextField>(pf::Rect(kSide, y, W - 2 * kSide, kRowHeight), placeholder,
                                               pf::KeyboardType::ASCIICapable, 16, pf::TextBorderStyle::None,
                                               pf::Color::black(), secure, pf::ReturnKeyType::Done);
        f->setBackgroundColor(pf::Color::whiteColor());
        f->layer().setCornerRadius(5);
        root->addSubview(f);
        y += kRowHeight + kGap;
        return f;
    };
    userName_ = field("请输入医院提供的帐号", false);
    userName_->obTextField()->setTextLimit(typed_limits::kAccountName);
    passWord_ = field("请输入医院提供的密码", true);
    passWord_->obTextField()->setTextLimit(typed_limits::kPassword);

    nextButton_ = std::make_shared<pf::Button>(pf::Rect(kSide, y + 8, W - 2 * kSide, kRowHeight));
    nextButton_->setTitle("下一步", pf::ControlState::Normal);
    nextButton_->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    nextButton_->titleLabel()->setFont(pf::Font::systemFont(20));
    nextButton_->setBackgroundImage(pf::Image::imageNamed("NewRegisterButton.png"), pf::ControlState::Normal);
    nextButton_->addTarget(this, [this](pf::Control&) { checkLoginOrRegister(); }, pf::ControlEvents::TouchUpInside);
    root->addSubview(nextButton_);
}

void SearchReportViewController::viewWillAppear(bool animated) {
    BasesViewController::viewWillAppear(animated);
    // Its title bar is the stack's own, which the report home's stack keeps hidden.
    auto hospital = pf::UserDefaults::standard().objectForKey(kHospitalKey);
    // With no dictionary stored, as on the first showing or when no choice was made, the earlier
    // selection and text stay as they are.
    if (hospital && hospital->isDict()) {
        selectedHospital_ = *hospital;
        userSelectYYBH_ = report_finding::hospitalNumber(*hospital);
        selectHospTextField_->setText(report_finding::hospitalName(*hospital));
    }
}

void SearchReportViewController::clickPopUserSlectHospital() {
    view()->endEditing(true);
    // The picker stores the member's choice under kHospitalKey and comes back here.
    if (auto* nav = navigationController()) family_doors::installed().openHospitalPicker(*nav);
}

void SearchReportViewController::resumeViews() {
    view()->endEditing(true);
    // Only the vertical origin is reset, so the view slides back to the top with its size
    // unchanged.
    pf::Rect frame = view()->frame();
    frame.origin.y = 0;
    pf::View::animate(0.3, [this, frame] { view()->setFrame(frame); });
}

// An empty result is what sends checkLoginOrRegister to the report service instead of the
// hospital's own.
std::optional<std::string> SearchReportViewController::hospitalService() const {
    if (!selectedHospital_) return std::nullopt;
    return report_finding::hospitalService(*selectedHospital_);
}

void SearchReportViewController::alert(const std::string& message) {
    alert_ = pf::AlertView::create("提示", message, nullptr, "确定");
    alert_->show();
}

// Entries that are not dictionaries are skipped, and the result says whether any record was
// stored, not whether the list had entries. A list holding only unusable entries therefore counts
// as nothing found.
bool SearchReportViewController::storeFound(const pf::Array& records, const std::optional<std::string>& service) {
    const auto account = report_finding::accountNumber();
    bool any = false;
    for (const pf::Value& record : records) {
        const pf::Dict* fields = record.dict();
        if (!fields) continue;
        // The caller's array stays untouched: the address and hospital number are set in a copy.
        // Records from the report service pass unchanged and without a flag, so their own BGZSF is
        // kept.
        pf::Dict copy = service ? report_finding::foundOutside(*fields, *service, userSelectYYBH_) : *fields;
        report_finding::storeRecord(std::move(copy), account, service ? "Y" : nullptr);
        any = true;
    }
    return any;
}

void SearchReportViewController::checkLoginOrRegister() {
    view()->endEditing(true);
    const std::string account = userName_->obTextField()->text();
    const std::string password = passWord_->obTextField()->text();
    // Checks run in the order of the rows on screen, and only the first thing missing is told.
    if (!userSelectYYBH_ || userSelectYYBH_->empty()) return toast("请选择体检医院");
    if (account.empty()) return toast("请输入医院提供的帐号");
    if (password.empty()) return toast("请输入医院提供的密码");
    const auto member = report_finding::accountNumber();

    pf::Array found;
    // Both branches return on failure or when nothing was stored, so the lines after them run only
    // after a successful search.
    if (const auto service = hospitalService()) {
        const pf::Value reply(JSONParser::jsonParser().GetYHHomeHealethReportList__In_Third_Services__HospitalSearch_WithThird_Service(
            service, member, userSelectYYBH_, account, password));
        const report_finding::OutsideAnswer answer = report_finding::readOutside(reply);
        if (answer.status == "1") return toast(kNetworkFailureMild);
        // A failure is told with the service's words, or the network failure: never as
        // reports not found.
        if (answer.status == "2") return toast(report_finding::failureText(reply, kNetworkFailureMild));
        if (answer.status != "3") return;
        // Status "3" alone is not enough: the reply must also say success before its reports are
        // read.
        if (!answer.success) return toast(report_finding::failureText(reply, kNetworkFailureMild));
        found = answer.reports;
        if (!storeFound(found, service)) return alert("没有查询到报告");
    } else {
        const AuthValues auth = LoginParameter::getFourBasicLoginParameterUseFunName("QueryRepByPWD");
        // This refers to an array the client owns and fills again, so it is judged at once and the
        // reports are copied out.
        pf::Array& result = ClientXMLObject::clientxmlObject().GetYHHomeHealethReportList_HospitalSearch_WithGUID(
            auth[0], auth[1], auth[2], auth[3], member, userSelectYYBH_, account, password);
        const auto judged = report_finding::reportList(result);
        // Must come before the general failure check: a lost sign-in has already been told with a
        // toast, and going on would put an alert beside it.
        if (report_finding::endedSignIn(judged, *this)) return;
        if (!judged) return alert(judged.failureText(kNetworkFailureMild));
        // The value may be read only here, after the refusal check has returned for failed
        // results.
        found = *judged.value();
        if (!storeFound(found, std::nullopt)) return alert("没有查询到报告");
    }
    pf::UserDefaults::standard().setBool(false, "RELATE_REPORT_IDENTIFY");
    // False takes the pop-to-root path, as this screen is treated as pushed on a stack rather than
    // presented.
    report_finding::goHome(*this, false);
}
