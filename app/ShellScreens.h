#pragma once
// The screens of other subsystems that the shell makes: the five tab roots, the gesture
// lock, and the two screens a push opens.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pf {
class ViewController;
}

class ShellScreens {
public:
    // In tab order: 首页, 资讯, 商城, 社区, 我的.
    static std::vector<std::shared_ptr<pf::ViewController>> makeTabRoots();
    // The gesture-lock screen in a mode (0 check with only the forget button, 1 create,
    // 2 modify, 3 clear); null when this build has no lock screen.
    static std::shared_ptr<pf::ViewController> makeLockScreen(int lockViewType);
    // The find-report-by-mobile-and-name screen, closing itself by dismissal for "push".
    static std::shared_ptr<pf::ViewController> makeFindReportScreen(const std::string& pushTag);
    // The titled web page of a push.
    static std::shared_ptr<pf::ViewController> makePushWebPage(const std::optional<std::string>& url,
                                                                const std::string& title, const std::string& pushTag);
};
