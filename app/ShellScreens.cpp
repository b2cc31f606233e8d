#include "app/ShellScreens.h"

#include "platform/ui/ViewController.h"

namespace {
std::shared_ptr<pf::ViewController> titled(const std::string& title) {
    auto vc = std::make_shared<pf::ViewController>();
    vc->setTitle(title);
    return vc;
}
}  // namespace

std::vector<std::shared_ptr<pf::ViewController>> ShellScreens::makeTabRoots() {
    return {titled("首页"), titled("资讯"), titled("商城"), titled("社区"), titled("我的")};
}

std::shared_ptr<pf::ViewController> ShellScreens::makeLockScreen(int) { return nullptr; }

std::shared_ptr<pf::ViewController> ShellScreens::makeFindReportScreen(const std::string&) { return titled("查找报告"); }

std::shared_ptr<pf::ViewController> ShellScreens::makePushWebPage(const std::optional<std::string>&,
                                                                  const std::string& title, const std::string&) {
    return titled(title);
}
