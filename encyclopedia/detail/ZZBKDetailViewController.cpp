#include "encyclopedia/detail/ZZBKDetailViewController.h"

#include "account/AccountDoors.h"
#include "encyclopedia/data/BaiKeNetworkService.h"
#include "foundation/SignedInAccount.h"
#include "foundation/ui/UMShare.h"
#include "platform/core/UserDefaults.h"
#include "platform/gfx/Image.h"
#include "platform/sdk/ShareKit.h"
#include "services/ImageShareNetworkService.h"
#include "services/NewsListNetWorkService.h"
#include "services/ServiceReply.h"
#include "screens/ShellTabBars.h"

namespace {
const pf::Color kPageColour = pf::Color::rgb(235, 235, 235);

std::optional<std::string> randCode() { return pf::UserDefaults::standard().stringForKey("Rand"); }

std::int64_t flagOf(const pf::Value* v) {
    if (!v) return 0;
    if (const std::string* s = v->string()) {
        try {
            return std::stoll(*s);
        } catch (...) {
            return 0;
        }
    }
    return v->isNumber() ? v->intValue() : 0;
}
}  // namespace

ZZBKDetailViewController::ZZBKDetailViewController()
    : BasesViewController(ScreenBar{.stackBar = ScreenBar::StackBar::Shown}) {}

void ZZBKDetailViewController::buildViews() {
    setBarTitle(ZZMC_.value_or(""));
    view()->setBackgroundColor(kPageColour);
    contentView()->setBackgroundColor(kPageColour);
    showBusy(BusyText::Loading);
    BaiKeNetworkService::shareNetworkService().getZZXXModelWithZZXXBH(
        ZZBH_,
        handles_.bind([this](const pf::HttpResponse&, const pf::Bytes& data) {
            hideBusy();
            if (auto record = BaiKeNetworkService::readDetailRecord(data, "GetZZXXModel", "ZZXXModel"))
                return showRecord(*record);
            toast(kNetworkFailure);
        }),
        handles_.bind([this](const pf::HttpError&, const pf::HttpResponse*) {
            hideBusy();
            toast(kNetworkFailure);
        }));
}

void ZZBKDetailViewController::showRecord(const pf::Value& record) {
    isCollect_ = flagOf(record.get("IsSC"));
    shareTitle_ = ZZMC_.value_or("");
    const pf::Rect area = contentView()->bounds();
    detailView_ = std::make_shared<ZZBKDetailVIew>(
        pf::Rect(0, 0, area.width(), area.height() - EncyShareView::kHeight), &record);
    detailView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleHeight);
    contentView()->addSubview(detailView_);
    shareView_ = std::make_shared<EncyShareView>(isCollect_);
    shareView_->setFrame(pf::Rect(0, area.height() - EncyShareView::kHeight, area.width(), EncyShareView::kHeight));
    shareView_->setAutoresizingMask(pf::Autoresizing::FlexibleWidth | pf::Autoresizing::FlexibleTopMargin);
    shareView_->setDelegate(pf::weakAs<EncyShareDelegate>(this));
    contentView()->addSubview(shareView_);
    render();
}

void ZZBKDetailViewController::render() {
    if (!shareView_) return;
    shareView_->changeCollectImage(isCollect_);
    shareView_->collectButton()->setUserInteractionEnabled(!collecting_);
    shareView_->shareButton()->setUserInteractionEnabled(!sharing_);
}

void ZZBKDetailViewController::encyClickCollectButton() {
    if (!AccountDoors::isSignedIn()) {
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value("2"), "LoginAccount_Success_Back");
        defaults.synchronize();
        return AccountDoors::openSignIn(*this);
    }
    if (collecting_) return;
    collecting_ = true;
    render();
    const auto done = [this] {
        collecting_ = false;
        render();
    };
    NewsListNetWorkService::shareNewsListNetWorkService().baikeCollectWithHYBH(
        SignedInAccount::memberNumber(), SignedInAccount::mobile(), randCode(), ZZBH_, kCollectType,
        std::to_string(isCollect_),
        handles_.bind([this, done](const pf::Value& reply) {
            done();
            const pf::Value* success = reply.get("success");
            if (success && success->boolValue()) {
                isCollect_ = isCollect_ == 0 ? 1 : 0;
                render();
                toast(isCollect_ == 1 ? "收藏成功" : "取消收藏成功");
            }
            if (auto delegate = delegate_.lock()) delegate->changeCollectStateWithModel("");
        }),
        handles_.bind([this, done](const pf::HttpError&) {
            done();
            toast(kNetworkFailure);
        }));
}

void ZZBKDetailViewController::encyClickShareButton() {
    if (sharing_) return;
    sharing_ = true;
    render();
    pf::Dict params{{"SBBH", pf::Value(randCode().value_or(""))},
                    {"ZXBH", pf::Value(ZZBH_.value_or(""))},
                    {"ZXLB", pf::Value("")},
                    {"FXLB", pf::Value(kShareType)}};
    ImageShareNetworkService::shareNetworkService().shareImageWithParamList(
        pf::Value(std::move(params)), "ShareLink",
        handles_.bind([this](const std::optional<pf::Value>& reply) {
            sharing_ = false;
            render();
            const pf::Value* answer = reply ? &*reply : nullptr;
            if (!ServiceReply::isShareLinkSuccess(answer)) return toast(kNetworkFailure);
            const std::string link = *answer->get("URL")->string();
            UMShare::shareWithTitle(shareTitle_, link);
            auto picture = pf::Image::imageNamed("120x120");
            using namespace pf::share_target;
            pf::ShareKit::shared()->presentShareSheet(
                this, "", "," + link, picture,
                {WechatSession, WechatTimeline, WechatFavorite, QQ, Qzone, Sina, TencentWeibo, Renren, Email, Sms},
                {.onResult = {}, .onClose = handles_.bind([] { ShellTabBars::hideTabBars(); })});
        }),
        handles_.bind([this](const pf::HttpError&) {
            sharing_ = false;
            render();
            toast(kNetworkFailure);
        }));
}
