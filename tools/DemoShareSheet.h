#pragma once
// The share kit the runner installs: it records every call like the in-process kit and also
// shows its sheet on screen, so a person who taps 分享 sees the targets a page offers, picks
// one or cancels. Picking a target answers the page as a finished share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/ShareKit.h"
#include "platform/ui/ModalRegistry.h"
#include "platform/ui/View.h"

// The runner's kit also plays the platforms' sign-in: asked to authorize, it shows the
// platform's question (授权 or 取消) as a dialog a finger answers; the profile of an authorized
// platform is the demo member's account there (the reply catalogue's part "social-accounts").

// The sheet: a title, the targets four to a row as a picture with its name, and 取消.
class DemoShareSheetView : public pf::View, public pf::ModalDialog {
public:
    DemoShareSheetView(std::vector<std::string> targets, std::function<void(const std::string& target)> onPick,
                       std::function<void()> onCancel);
    std::string className() const override { return "DemoShareSheetView"; }

    void show();
    void dismiss();
    bool isVisible() const { return visible_; }

    // The name and picture the sheet shows for a target of the kit.
    static std::string targetTitle(const std::string& target);
    static std::string targetImage(const std::string& target);

    // ModalDialog: the targets by index, 取消 last.
    std::string dialogKind() const override { return "ShareSheet"; }
    std::optional<std::string> dialogTitle() const override { return std::string("分享到"); }
    std::optional<std::string> dialogMessage() const override { return std::nullopt; }
    std::vector<std::string> dialogButtonTitles() const override;
    bool tapDialogButton(int index) override;

private:
    void build();
    std::vector<std::string> targets_;
    std::function<void(const std::string&)> onPick_;
    std::function<void()> onCancel_;
    bool visible_ = false;
};

class DemoShareKit : public pf::InProcessShareKit {
public:
    void presentShareSheet(const void* presenter, const std::string& appKey, const std::string& text,
                           std::shared_ptr<pf::Image> image, const std::vector<std::string>& targets,
                           SheetCallbacks callbacks) override;
    void authorize(const std::string& platform, const void* presenter, AuthorizeCallback callback) override;
    void requestProfile(const std::string& platform, ProfileCallback callback) override;

private:
    // Whether this kit is still the one installed (a dialog may outlive it).
    std::function<DemoShareKit*()> whileInstalled();

    std::weak_ptr<DemoShareSheetView> sheet_;
};
