/*
 * Builds the placeholder's window at launch and fills its first screen. didFinishLaunching wraps
 * the home controller in a navigation controller, and viewDidLoad lays out that controller's label
 * and button. The delegate keeps the window in window_, so window() gives null until launch has
 * run.
 */
#include "tools/PlaceholderAppDelegate.h"

#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

void PlaceholderHomeViewController::viewDidLoad() {
    setTitle("悠衡家园");
    auto root = view();
    root->setBackgroundColor(pf::Color::rgb(238, 239, 243));
    // Both frames below are worked out once from this width: at 375 points the label is 335 wide
    // from x 20 and the button 295 wide from x 40.
    double w = root->bounds().width();

    auto label = std::make_shared<pf::Label>(pf::Rect(20, 160, w - 40, 40));
    label->setText("悠衡家园");
    label->setFont(pf::Font::boldSystemFont(28));
    label->setTextColor(pf::Color::rgb(36, 157, 216));
    label->setTextAlignment(pf::TextAlignment::Center);
    root->addSubview(label);

    auto button = std::make_shared<pf::Button>(pf::Rect(40, 240, w - 80, 44));
    button->setTitle("开始使用", pf::ControlState::Normal);
    button->setTitleColor(pf::Color::whiteColor(), pf::ControlState::Normal);
    button->setBackgroundColor(pf::Color::rgb(0, 184, 255));
    button->layer().setCornerRadius(4);
    button->addTarget(this, [](pf::Control&) {
        pf::AlertView::create("提示", "欢迎使用悠衡家园", nullptr, "确定")->show();
    }, pf::ControlEvents::TouchUpInside);
    root->addSubview(button);
}

PlaceholderAppDelegate::~PlaceholderAppDelegate() = default;

bool PlaceholderAppDelegate::didFinishLaunching(pf::Application&, const pf::Dict&) {
    window_ = std::make_shared<pf::Window>(pf::Window::screenBounds());
    window_->setBackgroundColor(pf::Color::whiteColor());
    auto nav = pf::NavigationController::initWithRootViewController(std::make_shared<PlaceholderHomeViewController>());
    // The stack goes in before the window is shown, so the window already has its content when it
    // becomes key.
    pf::setRootViewController(*window_, nav);
    window_->makeKeyAndVisible();
    return true;
}
