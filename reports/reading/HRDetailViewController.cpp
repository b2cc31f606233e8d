/*
 * Shows a hospital report as pages side by side: a summary page first, then one page per
 * department. load fetches the report and ends in show or showFailure; show stores the detail in
 * model_ before it builds the summary and the department pages, since later taps, titles and lists
 * read it from there. Page 0 is the summary, so department i is page i + 1 throughout. The
 * conclusion's web view is created once and reused, because its own loads are counted to tell them
 * from tapped links. A print code is fetched on demand, and a one-second timer counts it down on
 * the summary page.
 */
#include "reports/reading/HRDetailViewController.h"

#include <cstdio>

#include "doors/ConsultationDoors.h"
#include "doors/DietDoors.h"
#include "doors/EncyclopediaDoors.h"
#include "foundation/HashObject.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "doors/ArchiveDoors.h"
#include "reports/reading/ExamItemRowView.h"
#include "screens/ExpandReadTopView.h"
#include "reports/reading/ReadingCalls.h"
#include "reports/reading/ReadingCardView.h"
#include "reports/reading/ReadingStackView.h"
#include "reports/reading/ReadingSupport.h"
#include "reports/reading/ReportDetailLoads.h"
#include "screens/HelpWebViewController.h"
#include "screens/Theme.h"
#include "services/NewsListNetWorkService.h"

namespace {

// Stands in the conclusion's web view until show replaces it, and accounts for the first of the
// two loads that shouldStartLoadWithRequest lets through.
constexpr const char* kPlaceholderHtml = "<p>正在加载总检结论…</p>";

// Sets the look only. The caller gives the button its action, and its frame where it is placed by
// hand inside a row.
std::shared_ptr<pf::Button> roundButton(const std::string& title, bool filled) {
    auto b = std::make_shared<pf::Button>();
    b->setTitle(title, pf::ControlState::Normal);
    b->setTitleColor(filled ? pf::Color::whiteColor() : theme::kBrand, pf::ControlState::Normal);
    b->titleLabel()->setFont(pf::Font::systemFont(15));
    b->setBackgroundColor(filled ? theme::kBrand : pf::Color::whiteColor());
    b->layer().setCornerRadius(6);
    b->layer().setBorderWidth(1);
    b->layer().setBorderColor(theme::kBrand);
    return b;
}

std::string text(const HRInfo::Text& t) { return t.value_or(""); }

// Used both for the address of the hospital's home page and for links tapped in the conclusion, so
// an address with another scheme gets no button and opens nothing.
bool isWebAddress(const std::string& url) {
    const std::string scheme = pf::WebView::schemeOf(url);
    return scheme == "http" || scheme == "https";
}

}  // namespace

HRDetailViewController::~HRDetailViewController() {
    // The timer repeats, so it is stopped together with the screen and not left to run until its
    // next tick.
    if (printTimer_) printTimer_->invalidate();
}

void HRDetailViewController::viewDidLoad() {
    QRBCustomNavigationViewController::viewDidLoad();
    // The outcome is shown through summary_, header_ and conclusion_, so buildViews has to have
    // run before a reply arrives.
    load(false);
}

void HRDetailViewController::buildViews() {
    const double w = view()->bounds().width();
    rightBarButton()->setFrame(pf::Rect(w - 64, theme::kStatusBarOffset, 60, theme::kBarHeight));
    rightBarButton()->addTarget(this, [this](pf::Control&) { requestPrintCode(); }, pf::ControlEvents::TouchUpInside);
    pages_ = std::make_shared<pf::ScrollView>(contentView()->bounds());
    // Paging snaps to whole widths of the scroll view, which is why each page is laid out exactly
    // as wide as its bounds.
    pages_->setPagingEnabled(true);
    pages_->setShowsHorizontalScrollIndicator(false);
    pages_->setDirectionalLockEnabled(true);
    // The delegate calls at the end of a scroll keep the title in step with the page.
    pages_->setDelegate(this);
    contentView()->addSubview(pages_);

    summary_ = std::make_shared<ReadingStackView>();
    summary_->setFrame(pages_->bounds());
    pages_->addSubview(summary_);
    // The summary keeps index 0 for the life of the screen; addTotalScrollViewUseArray replaces
    // only what follows it.
    pageViews_ = {summary_};
    pages_->setContentSize(pages_->bounds().size);

    // Kept as a member because both showFailure and buildSummaryPage clear the summary and put
    // this same header back.
    header_ = std::make_shared<ExpandReadTopView>();
    summary_->addArrangedView(header_, 90);
    conclusion_ = std::make_shared<pf::WebView>();
    conclusion_->setBackgroundColor(pf::Color::clear());
    conclusion_->setDelegate(this);
    // The card grows with its text and the summary page does the scrolling, so the web view must
    // not scroll inside it.
    conclusion_->scrollView().setScrollEnabled(false);
    // Built here and first put on the page by buildSummaryPage, so a failed load shows no
    // conclusion card.
    conclusionCard_ = std::make_shared<ReadingCardView>("总检结论");
    conclusionCard_->addBody(conclusion_);
    conclusion_->loadHTMLString(kPlaceholderHtml);  // the web view's first own load
}

void HRDetailViewController::load(bool download) {
    model_.state = State::Loading;
    showBusy();
    // One callback serves both ways of loading. It is bound through handles_ because it uses this
    // after the request returns.
    auto done = handles_.bind([this](ReportDetailLoad<HospitalReportDetail> load) {
        hideBusy();
        if (load.detail) {
            show(std::move(*load.detail));
        } else {
            showFailure(load.message, load.networkFailure);
        }
    });
    // The retry button asks for the download; the first load on opening takes the other way.
    if (download) {
        ReportDetailLoads::downloadHospitalReport(reportInfo_, done);
    } else {
        ReportDetailLoads::loadHospitalReport(reportInfo_, done);
    }
}

void HRDetailViewController::showFailure(const std::optional<std::string>& message, bool network) {
    model_.state = State::Failed;
    toast(network ? kNetworkFailure : message.value_or("报告获取失败"));
    summary_->removeAllArrangedViews();
    summary_->addArrangedView(header_, 90);
    // There is no loaded detail here, so every header field comes from the report's stored record.
    // The values go in by position: sex, name, institution, age, date.
    header_->reportLoadDataWithHead(ExpandReadTopView::Head{text(reportInfo_.XB()), text(reportInfo_.XM()),
                                                            text(reportInfo_.YYMC()), text(reportInfo_.NL()),
                                                            text(reportInfo_.TJRQ())});
    auto card = std::make_shared<ReadingCardView>("报告加载失败");
    // The card says on the page what the toast says only briefly, with its own fallback text when
    // the service sent no message.
    card->addBody(ReadingCardView::textLabel(
        network ? std::string(kNetworkFailure) + "，暂时没能取到这份报告的内容。" : message.value_or("暂时没能取到这份报告的内容。"), 15,
        theme::kDarkText));
    auto retry = roundButton("重新加载", true);
    // Retries with a download. On success buildSummaryPage clears the summary, which removes this
    // card as well.
    retry->addTarget(this, [this](pf::Control&) { load(true); }, pf::ControlEvents::TouchUpInside);
    auto row = std::make_shared<pf::View>();
    retry->setFrame(pf::Rect(0, 0, 120, 36));
    row->addSubview(retry);
    card->addBody(row, 40);
    summary_->addArrangedView(card);
}

void HRDetailViewController::show(HospitalReportDetail detail) {
    model_.state = State::Shown;
    // Has to come before the pages are built: departmentPage reads the number of departments from
    // model_.detail, and d refers into it.
    model_.detail = std::move(detail);
    const HospitalReportDetail& d = *model_.detail;
    buildSummaryPage(d);
    addTotalScrollViewUseArray(d.departments);
    // A report without a conclusion still loads a short text, since the placeholder would
    // otherwise go on saying that it is loading.
    std::string html = d.ZJJL.empty() ? "<p>暂无总检结论</p>" : d.ZJJL;
    conclusion_->loadHTMLString(html);  // the web view's second own load
}

void HRDetailViewController::buildSummaryPage(const HospitalReportDetail& d) {
    summary_->removeAllArrangedViews();
    // Each field falls back on its own: a detail with a name but no age shows its own name and the
    // age from the stored record.
    header_->reportLoadDataWithHead(ExpandReadTopView::Head{
        d.XB.empty() ? text(reportInfo_.XB()) : d.XB, d.XM.empty() ? text(reportInfo_.XM()) : d.XM,
        d.YYMC.empty() ? text(reportInfo_.YYMC()) : d.YYMC, d.NL.empty() ? text(reportInfo_.NL()) : d.NL,
        d.TJRQ.empty() ? text(reportInfo_.TJRQ()) : d.TJRQ});
    summary_->addArrangedView(header_, 90);

    // The card and its label are made anew each time the summary is built, while the code itself
    // lives in model_.
    printCard_ = std::make_shared<ReadingCardView>("打印码");
    printCodeLabel_ = ReadingCardView::textLabel("", 15, theme::kDarkText);
    printCard_->addBody(printCodeLabel_);
    summary_->addArrangedView(printCard_);
    // Called once the new label exists. It hides the card while there is no code, and fills it at
    // once when a code arrived before this page was built.
    renderPrintCode();

    // The same list gives the count in the card's subtitle and the rows below, so the two agree.
    const auto abnormal = d.abnormalItems();
    auto abnormalCard = std::make_shared<ReadingCardView>(
        "异常项目", "共" + std::to_string(d.itemCount()) + "项，异常" + std::to_string(abnormal.size()) + "项");
    if (abnormal.empty()) {
        abnormalCard->addBody(ReadingCardView::textLabel("本次体检未发现异常项目。", 15, theme::kDarkText));
    }
    for (const ExamItem& item : abnormal) abnormalCard->addBody(itemRow(item), ExamItemRowView::kHeight, true);
    summary_->addArrangedView(abnormalCard);

    // The existing card with its web view goes back in; a new web view would start with requests
    // that the load counter hasn't allowed for.
    summary_->addArrangedView(conclusionCard_);
    if (!d.JKJY.empty()) {
        auto advice = std::make_shared<ReadingCardView>("健康建议");
        advice->addBody(ReadingCardView::htmlLabel(d.JKJY));
        summary_->addArrangedView(advice);
    }

    auto buttons = std::make_shared<pf::View>();
    // The usable width inside the side margins, shared by two buttons with 10 between them: for w
    // = 330 each is 160 wide and the second starts at x = 170.
    const double w = summary_->bounds().width() - 2 * ReadingStackView::kSide;
    auto food = roundButton("从饮食开始改善", true);
    food->setFrame(pf::Rect(0, 0, (w - 10) / 2, 40));
    food->addTarget(this, [this](pf::Control&) { foodButtonClick(); }, pf::ControlEvents::TouchUpInside);
    auto doctors = roundButton("找医生", false);
    doctors->setFrame(pf::Rect((w + 10) / 2, 0, (w - 10) / 2, 40));
    doctors->addTarget(this, [this](pf::Control&) { openDoctors(); }, pf::ControlEvents::TouchUpInside);
    buttons->addSubview(food);
    buttons->addSubview(doctors);
    summary_->addArrangedView(buttons, 40);
    // The button appears only for an http or https address, the same test that openHospitalHome
    // makes again on the tap.
    if (isWebAddress(d.YYWZ)) {
        auto home = roundButton("医院主页", false);
        home->addTarget(this, [this](pf::Control&) { openHospitalHome(); }, pf::ControlEvents::TouchUpInside);
        summary_->addArrangedView(home, 40);
    }
}

std::shared_ptr<pf::View> HRDetailViewController::itemRow(const ExamItem& item) {
    auto row = std::make_shared<ExamItemRowView>();
    // The label is put before the range only when there is one, so an item without a range passes
    // an empty string and not a bare "参考范围:".
    row->show(ExamItemRowView::Row{item.XMMC, item.CKFW.empty() ? "" : "参考范围:" + item.CKFW, item.resultText(),
                                   item.flag, true});
    // Copied for the closure, so the tap doesn't rely on the item reference.
    const std::string itemId = item.XMBH;
    row->onTap = [this, itemId](const ExamItemRowView::Row& r) { openItem(r.name, itemId); };
    return row;
}

void HRDetailViewController::addTotalScrollViewUseArray(const std::vector<ExamDepartment>& departments) {
    // Takes the old department pages off the screen before resize drops them from the list. Index
    // 0, the summary, is left alone, so the list must already hold it.
    for (std::size_t i = 1; i < pageViews_.size(); ++i) pageViews_[i]->removeFromSuperview();
    pageViews_.resize(1);
    const pf::Rect b = pages_->bounds();
    for (std::size_t i = 0; i < departments.size(); ++i) {
        auto page = departmentPage(departments[i], int(i) + 1);
        // The summary takes the first width, so department 0 starts one width in: at 375 wide,
        // departments 0 and 1 start at x = 375 and 750.
        page->setFrame(pf::Rect(b.width() * double(i + 1), 0, b.width(), b.height()));
        pages_->addSubview(page);
        pageViews_.push_back(page);
    }
    // Counts the summary too: 3 departments give 4 pages, 1500 wide at a page width of 375.
    pages_->setContentSize(pf::Size{b.width() * double(pageViews_.size()), b.height()});

    // The guide covers the second page, the first department's, whose button it points at.
    if (departments.empty()) return;
    const pf::Size screen = pf::Screen::main().size();
    // The result can be empty, so introduce_ is set only when an overlay was really put up.
    if (auto overlay = IntroduceView::showOnce(*pages_, pf::Rect(screen.width, 0, screen.width, screen.height),
                                               IntroduceView::Overlay::ReportDetail, IntroduceView::kReportDetailKey,
                                               this)) {
        introduce_ = overlay;
    }
}

void HRDetailViewController::tapReportDetailViewIntroduceView(IntroduceView& overlay) {
    overlay.removeFromSuperview();
    // Dropped after the overlay has left the page, and only if it is the one held here, so another
    // overlay isn't released by mistake.
    if (introduce_.get() == &overlay) introduce_.reset();
}

// page is the index among all pages, so it is 1 for the first department. The container has a
// fixed strip on top and a list that scrolls on its own below it.
std::shared_ptr<pf::View> HRDetailViewController::departmentPage(const ExamDepartment& dep, int page) {
    auto container = std::make_shared<pf::View>();
    const double w = pages_->bounds().width();
    auto strip = std::make_shared<pf::View>(pf::Rect(0, 0, w, kDepartmentStripHeight));
    strip->setBackgroundColor(pf::Color::whiteColor());
    auto button = std::make_shared<pf::Button>(pf::Rect(3, 20, 44, 44));
    button->setTitle("科室", pf::ControlState::Normal);
    button->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    button->titleLabel()->setFont(pf::Font::boldSystemFont(13));
    button->setBackgroundColor(theme::kBrand);
    button->layer().setCornerRadius(22);
    button->addTarget(this, [this](pf::Control&) { toggleDepartmentList(); }, pf::ControlEvents::TouchUpInside);
    strip->addSubview(button);
    auto name = ReadingCardView::textLabel(dep.KSMC, 18, theme::kDarkText);
    name->setFont(pf::Font::boldSystemFont(18));
    name->setNumberOfLines(1);
    // The name ends at 60 + (w - 130) = w - 70, exactly where the page index starts, so a long
    // name can't run under it.
    name->setFrame(pf::Rect(60, 18, w - 130, 26));
    strip->addSubview(name);
    const std::size_t abnormal = dep.abnormalCount();
    // Built in two parts so that a missing doctor leaves no empty label: "检查医生:…  2项异常" with a
    // doctor, "2项异常" without. The colour below follows the same count.
    std::string sub = dep.JCYS.empty() ? "" : "检查医生:" + dep.JCYS + "  ";
    sub += abnormal ? std::to_string(abnormal) + "项异常" : "未见异常";
    auto subtitle = ReadingCardView::textLabel(sub, 13, abnormal ? ExamItemRowView::abnormalRed()
                                                                   : pf::Color::rgb(120, 120, 120));
    subtitle->setNumberOfLines(1);
    subtitle->setFrame(pf::Rect(60, 46, w - 130, 20));
    strip->addSubview(subtitle);
    // Counts from 1 and includes the summary: with 3 departments the first department's page reads
    // "2/4".
    auto index = ReadingCardView::textLabel(std::to_string(page + 1) + "/" +
                                                std::to_string((model_.detail ? model_.detail->departments.size() : 0) + 1),
                                            13, theme::kNoteText);
    index->setTextAlignment(pf::TextAlignment::Right);
    index->setFrame(pf::Rect(w - 70, 18, 58, 26));
    strip->addSubview(index);
    container->addSubview(strip);

    auto list = std::make_shared<ReadingStackView>();
    // Takes the height left under the strip, so the department's name and button stay in place
    // while the items scroll.
    list->setFrame(pf::Rect(0, kDepartmentStripHeight, w, pages_->bounds().height() - kDepartmentStripHeight));
    auto items = std::make_shared<ReadingCardView>("检查项目", std::to_string(dep.items.size()) + "项");
    for (const ExamItem& item : dep.items) items->addBody(itemRow(item), ExamItemRowView::kHeight, true);
    if (dep.items.empty()) items->addBody(ReadingCardView::textLabel("本科室没有检查项目。", 15, theme::kDarkText));
    list->addArrangedView(items);
    if (!dep.KSXJ.empty()) {
        auto summary = std::make_shared<ReadingCardView>("科室小结");
        summary->addBody(ReadingCardView::textLabel(dep.KSXJ, 15, theme::kDarkText));
        list->addArrangedView(summary);
    }
    container->addSubview(list);
    return container;
}

// Opens the list or closes it, depending on whether departmentList_ is set. The department button,
// the backdrop and the rows all use it, so there is at most one panel.
void HRDetailViewController::toggleDepartmentList() {
    if (departmentList_) {
        departmentList_->removeFromSuperview();
        departmentList_.reset();
        return;
    }
    if (!model_.detail) return;
    const double w = pf::Screen::main().size().width;
    const auto& deps = model_.detail->departments;
    const double rowHeight = 44;
    auto panel = std::make_shared<pf::View>(contentView()->bounds());
    panel->setBackgroundColor(pf::Color::rgb(0, 0, 0, 0.35));
    // Fills the panel behind the list, so a tap outside the rows closes it. It has to be added
    // before the list, or it would cover the rows.
    auto backdrop = std::make_shared<pf::Button>(panel->bounds());
    backdrop->addTarget(this, [this](pf::Control&) { toggleDepartmentList(); }, pf::ControlEvents::TouchUpInside);
    panel->addSubview(backdrop);
    // One row per department plus one for the summary, with 4 above and 4 below: 3 departments
    // give 4 * 44 + 8 = 184.
    auto list = std::make_shared<pf::View>(pf::Rect(0, 0, w, rowHeight * double(deps.size() + 1) + 8));
    list->setBackgroundColor(pf::Color::whiteColor());
    panel->addSubview(list);
    auto add = [&](const std::string& title, const std::string& note, int page, int i) {
        auto b = std::make_shared<pf::Button>(pf::Rect(0, 4 + rowHeight * i, w, rowHeight));
        b->setTitle(title, pf::ControlState::Normal);
        // The page on screen is marked in the brand colour. It is worked out while the list is
        // built, which suffices because the list is rebuilt on each opening.
        b->setTitleColor(page == currentPage() ? theme::kBrand : theme::kDarkText, pf::ControlState::Normal);
        b->titleLabel()->setFont(pf::Font::systemFont(16));
        b->setContentHorizontalAlignment(pf::ContentHorizontalAlignment::Left);
        b->setContentEdgeInsets(pf::EdgeInsets{0, 20, 0, 0});
        b->addTarget(this, [this, page](pf::Control&) {
            toggleDepartmentList();
            scrollToPage(page, true);
        }, pf::ControlEvents::TouchUpInside);
        list->addSubview(b);
        auto n = ReadingCardView::textLabel(note, 13, theme::kNoteText);
        n->setTextAlignment(pf::TextAlignment::Right);
        n->setFrame(pf::Rect(w - 120, 4 + rowHeight * i, 105, rowHeight));
        // The note lies over the right end of the row's button, so it has to let touches through
        // for that part of the row to react.
        n->setUserInteractionEnabled(false);
        list->addSubview(n);
    };
    add("总检结论", "", 0, 0);
    for (std::size_t i = 0; i < deps.size(); ++i) {
        const std::size_t abnormal = deps[i].abnormalCount();
        // Page and row are both i + 1, because the summary holds 0 in each. A department without
        // abnormal items gets an empty note.
        add(deps[i].KSMC, abnormal ? std::to_string(abnormal) + "项异常" : "", int(i) + 1, int(i) + 1);
    }
    departmentList_ = panel;
    contentView()->addSubview(panel);
}

int HRDetailViewController::numberOfPages() const { return int(pageViews_.size()); }

int HRDetailViewController::currentPage() const {
    const double w = pages_->bounds().width();
    // Rounds to the nearest page: at 375 wide an offset of 560 gives 1 and 570 gives 2. Before
    // layout the width can be 0, and page 0 is returned instead of dividing by it.
    return w > 0 ? int(pages_->contentOffset().x / w + 0.5) : 0;
}

void HRDetailViewController::scrollToPage(int page, bool animated) {
    // A page number outside the current pages is ignored, so the offset can't be set beyond the
    // content.
    if (page < 0 || page >= numberOfPages()) return;
    pages_->setContentOffset(pf::Point{pages_->bounds().width() * page, 0}, animated);
    // Covers the jump without animation. An animated scroll may not have arrived yet, and its
    // title is set when scrollViewDidEndScrollingAnimation comes.
    renderPageTitle();
}

// A swipe ends here, while a scroll started by scrollToPage with animation ends in the method
// below, so both are needed.
void HRDetailViewController::scrollViewDidEndDecelerating(pf::ScrollView&) { renderPageTitle(); }
void HRDetailViewController::scrollViewDidEndScrollingAnimation(pf::ScrollView&) { renderPageTitle(); }

void HRDetailViewController::renderPageTitle() {
    const int page = currentPage();
    // The summary has the screen's general title. The other two tests keep the index page - 1
    // inside the departments.
    if (page == 0 || !model_.detail || page > int(model_.detail->departments.size())) {
        titleLbl()->setText(kTitle);
    } else {
        titleLbl()->setText(model_.detail->departments[std::size_t(page - 1)].KSMC);
    }
}

bool HRDetailViewController::shouldStartLoadWithRequest(pf::WebView&, const pf::HttpRequest& request,
                                                        pf::WebViewNavigationType) {
    // Lets through the placeholder and the conclusion, the two loads this class starts itself. A
    // failed fetch starts none, so the second is still free when a retry succeeds. Another
    // loadHTMLString on this view would need a higher limit, or it would be treated as a tapped
    // link.
    if (webLoads_ < 2) {
        ++webLoads_;
        return true;
    }
    // From the third request on, a web link goes to its own screen and other schemes are dropped.
    // Returning false keeps the conclusion in place in both cases.
    if (auto* nav = navigationController(); nav && isWebAddress(request.url))
        encyclopedia_doors::installed().openAbnormality(*nav, request);
    return false;
}

void HRDetailViewController::didFinishLoad(pf::WebView&) {
    // The height of the HTML is known only once it has loaded, so the card is laid out again, and
    // the page too, since the cards below it move.
    conclusionCard_->setNeedsLayout();
    summary_->setNeedsLayout();
}

void HRDetailViewController::openItem(const std::string& name, const std::string& itemId) {
    const std::string rand = NewsListNetWorkService::deviceTag().value_or("");
    ReadingSupport::ItemRequest r;
    r.title = name;
    r.itemId = itemId;
    r.OrganID = text(reportInfo_.YYBH());
    r.PublishID = text(reportInfo_.BGBH());
    // Hashes the organ's id followed by the hash of rand. The same rand goes out in VerifyCode, so
    // the two must be set from one value.
    r.EncryptPwd = HashObject::returnMD5Hash(r.OrganID + HashObject::returnMD5Hash(rand));
    r.VerifyCode = rand;
    ReadingSupport::openInterpretation(*this, r);
}

void HRDetailViewController::foodButtonClick() {
    if (auto* nav = navigationController()) diet_doors::installed().openDietHome(*nav);
}

void HRDetailViewController::openDoctors() {
    std::string doctor = model_.detail ? model_.detail->ZJYS : "";
    // The doctor named in the loaded report comes first, then the one in the stored record. If
    // neither is there, an empty name is passed on.
    if (doctor.empty()) doctor = text(reportInfo_.JCYS());
    if (auto* nav = navigationController()) consultation_doors::installed().openDoctorList(*nav, {"全科", doctor}, reportInfo_.YYBH());
}

void HRDetailViewController::openHospitalHome() {
    if (!model_.detail || !isWebAddress(model_.detail->YYWZ)) return;
    // The flag is stored before the help page is created and pushed, so it is already set when
    // that page runs.
    pf::UserDefaults::standard().setObject(pf::Value("1"), HelpWebViewController::kShowHospitalCustomKey);
    auto page = std::make_shared<HelpWebViewController>();
    page->setMyTitle(model_.detail->YYMC.empty() ? "医院主页" : model_.detail->YYMC);
    page->setUrlStr(model_.detail->YYWZ);
    if (auto* nav = navigationController()) nav->pushViewController(page, true);
}

void HRDetailViewController::requestPrintCode() {
    // One request at a time: the flag stops a second call and the disabled button shows it. Both
    // are undone first thing in the reply, whether it succeeded or not.
    if (model_.printing) return;
    model_.printing = true;
    rightBarButton()->setEnabled(false);
    const std::string rand = NewsListNetWorkService::deviceTag().value_or("");
    const std::string organ = text(reportInfo_.YYBH()), publish = text(reportInfo_.BGBH());
    reading_calls::printCode(
        organ, publish, HashObject::returnMD5Hash(publish + text(reportInfo_.CXMM()) + rand), rand,
        handles_.bind([this](ServiceResult<PrintCode> result) {
            model_.printing = false;
            rightBarButton()->setEnabled(true);
            if (!result) {
                // An earlier code stays in model_ and on its card when a new request fails; only
                // the toast reports the failure.
                toast(result.transportError() ? kNetworkFailure : result.failureText("打印码获取失败，请稍后再试"));
                return;
            }
            model_.printCode = *result.value();
            // The remaining time is counted from the moment the reply arrived, so it is set
            // together with the code.
            model_.printCodeShownAt = pf::Date::now().timeIntervalSince1970();
            // A second code replaces the first, so the old timer is stopped before a new one
            // starts and only one keeps ticking.
            if (printTimer_) printTimer_->invalidate();
            // The tick locks a handle to the screen before it touches this, and stops the timer
            // when the screen is gone.
            printTimer_ = pf::Timer::scheduledTimer(1, true, [this, screen = handles_.handle()](pf::Timer& t) {
                auto held = screen.lock();
                if (!held) return t.invalidate();
                renderPrintCode();
            });
            // The code is shown near the top of the summary, so a member on a department page or
            // further down is brought to it.
            scrollToPage(0, true);
            summary_->setContentOffset(pf::Point{0, 0});
            // Draws the code at once; the timer's first tick comes a second later.
            renderPrintCode();
        }));
}

void HRDetailViewController::renderPrintCode() {
    // There is no card until a report has been shown. A code that arrives earlier stays in model_
    // and appears when buildSummaryPage calls this.
    if (!printCard_) return;
    if (!model_.printCode) {
        printCard_->setHidden(true);
        return;
    }
    const double elapsed = pf::Date::now().timeIntervalSince1970() - model_.printCodeShownAt;
    // Worked out from the clock on each call and not by counting ticks, so late or missed ticks
    // don't make the countdown drift. With 300 seconds valid and 12.7 elapsed, 12 are taken off
    // and 288 remain.
    const long long left = model_.printCode->validSeconds - (long long)elapsed;
    printCard_->setHidden(false);
    if (left <= 0) {
        printCodeLabel_->setText("打印码已过期，请点击右上角“打印码”重新获取。");
        // Nothing is left to count, so the ticking stops; the expired text stays until a new code
        // is fetched.
        if (printTimer_) printTimer_->invalidate();
    } else {
        char clock[48];
        // Minutes aren't split into hours: 288 seconds give "04:48" and 3725 give "62:05".
        std::snprintf(clock, sizeof clock, "%02lld:%02lld", left / 60, left % 60);
        printCodeLabel_->setText(model_.printCode->code + "\n请凭此码到医院自助机打印报告，" + clock + "后失效");
    }
    // Showing the card or changing the number of text lines alters its height, so the cards below
    // have to be placed again.
    summary_->setNeedsLayout();
}
