/*
 * Builds ready-made views, each new and handed to the caller through a shared pointer. Most
 * factories pass their arguments on to setters; the last three work out their own frames from the
 * main screen's size and ViewMetrics::statusBarOffset, with 44 points for the bar. The bar picture
 * and the error page use getImageViewUseFrame for the pictures inside them, and the page takes its
 * labels from UILabel_KLable_expend.
 */
#include "foundation/ui/UIView_KView_expend.h"

#include "foundation/ui/UILabel_KLable_expend.h"
#include "foundation/ui/ViewMetrics.h"
#include "platform/gfx/Screen.h"

std::shared_ptr<pf::ImageView> UIView_KView_expend::getImageViewUseFrame(pf::Rect frame,
                                                                         const std::string& imageName) {
    auto view = std::make_shared<pf::ImageView>(frame);
    view->setImage(pf::Image::imageNamed(imageName));
    view->setUserInteractionEnabled(true);
    view->setBackgroundColor(pf::Color::clear());
    return view;
}

std::shared_ptr<pf::View> UIView_KView_expend::getNormalUIViewWithFrame(pf::Rect frame, pf::Color color) {
    // An alpha of 1 adds no transparency beyond what the colour itself carries.
    return getUserCustomUIViewWithFrame(frame, color, 1);
}

std::shared_ptr<pf::View> UIView_KView_expend::getUserCustomUIViewWithFrame(pf::Rect frame, pf::Color color,
                                                                           double alpha) {
    auto view = std::make_shared<pf::View>(frame);
    view->setBackgroundColor(color);
    view->setAlpha(alpha);
    return view;
}

std::shared_ptr<pf::ImageView> UIView_KView_expend::getTextFieldBackViewUseFrame(pf::Rect frame) {
    auto view = std::make_shared<pf::ImageView>(frame);
    view->setBackgroundColor(pf::Color::clear());
    view->layer().setCornerRadius(5);
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(pf::Color::rgb(231, 231, 231));
    return view;
}

std::shared_ptr<pf::ImageView> UIView_KView_expend::getRectShapeViewWithFrame(pf::Rect frame, pf::Color color) {
    auto view = std::make_shared<pf::ImageView>(frame);
    // Half the height as radius turns the short ends into half circles when the frame is wider
    // than tall: a 100 by 30 frame gets 15.
    view->layer().setCornerRadius(frame.height() / 2);
    // Without clipping, a picture set later would show its square corners outside the rounded
    // border.
    view->setClipsToBounds(true);
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(color);
    return view;
}

std::shared_ptr<pf::TableView> UIView_KView_expend::getTableViewWithFrame(pf::Rect frame, pf::TableViewStyle style,
                                                                          pf::Color backGroundColor,
                                                                          std::shared_ptr<pf::View> backGroundView,
                                                                          pf::TableViewDataSource* dataSource,
                                                                          pf::TableViewDelegate* delegate) {
    auto table = std::make_shared<pf::TableView>(frame, style);
    table->setDelegate(delegate);
    table->setDataSource(dataSource);
    // The parameter is this function's own copy of the shared pointer, so moving it on leaves the
    // caller's untouched.
    table->setBackgroundView(std::move(backGroundView));
    table->setBackgroundColor(backGroundColor);
    return table;
}

std::shared_ptr<pf::ScrollView> UIView_KView_expend::getScrollviewWithFrame(pf::Rect frame, bool pageEnabled,
                                                                            bool showHorizontal, bool showVertical,
                                                                            bool scrollEnabled, bool bounces,
                                                                            pf::Color backColor,
                                                                            pf::ScrollViewDelegate* target) {
    // No content size is set here; that is left to the caller.
    auto scroll = std::make_shared<pf::ScrollView>(frame);
    scroll->setPagingEnabled(pageEnabled);
    scroll->setShowsHorizontalScrollIndicator(showHorizontal);
    scroll->setShowsVerticalScrollIndicator(showVertical);
    scroll->setScrollEnabled(scrollEnabled);
    scroll->setBounces(bounces);
    scroll->setBackgroundColor(backColor);
    scroll->setDelegate(target);
    return scroll;
}

std::shared_ptr<pf::TextView> UIView_KView_expend::getTextViewWithFrame(pf::Rect frame, const std::string& content,
                                                                        pf::Color, pf::Color backColor, bool editable,
                                                                        pf::TextViewDelegate* target, int textFont) {
    auto view = std::make_shared<pf::TextView>(frame);
    view->setBackgroundColor(backColor);
    view->setText(content);
    view->layer().setCornerRadius(0);
    view->layer().setBorderWidth(1);
    view->layer().setBorderColor(pf::Color::darkGray());
    view->setTextColor(pf::Color::black());
    view->setEditable(editable);
    view->setDelegate(target);
    view->setFont(pf::Font::systemFont(textFont));
    return view;
}

std::shared_ptr<pf::ImageView> UIView_KView_expend::getTableViewBackImageView() {
    const pf::Size screen = pf::Screen::main().size();
    // Starts below the status bar offset and the bar but keeps the full screen height, so its
    // lower edge lies past the bottom of the screen by the same amount: 64 points for an offset of
    // 20.
    auto view = std::make_shared<pf::ImageView>(
        pf::Rect(0, ViewMetrics::statusBarOffset + 44, screen.width, screen.height));
    view->setImage(pf::Image::imageNamed("allNewBackImage11111.png"));
    view->setUserInteractionEnabled(true);
    return view;
}

std::shared_ptr<pf::ImageView> UIView_KView_expend::getNavBarBackImageView() {
    const double sw = pf::Screen::main().size().width;
    auto bar = std::make_shared<pf::ImageView>(pf::Rect(0, ViewMetrics::statusBarOffset, sw, 44));
    bar->setBackgroundColor(pf::Color::rgb(38, 173, 223));
    // The line fills the lowest 2 of the bar's 44 points, from 42 to 44.
    bar->addSubview(getImageViewUseFrame(pf::Rect(0, 42, sw, 2), "Home_SegmentLine.png"));
    return bar;
}

std::shared_ptr<pf::ImageView> UIView_KView_expend::getWebServerErrorViewUseReturnMessage(const std::string& message) {
    const pf::Size screen = pf::Screen::main().size();
    // Picture height, from which everything below it is placed: 160 on screens up to 500 points
    // tall, else 210. With 160 the message sits at 200, the line at 252 and the reasons at 260,
    // 310 and 360; with 210 each is 50 lower.
    const double a = screen.height <= 500 ? 160 : 210;
    const double off = ViewMetrics::statusBarOffset;
    // The height leaves out what lies above the page, so it ends at the bottom of the screen: with
    // an offset of 20 on a 568-point screen it starts at 64 and is 504 high.
    auto page = std::make_shared<pf::ImageView>(pf::Rect(0, off + 44, screen.width, screen.height - 44 - off));
    page->setUserInteractionEnabled(true);
    page->setBackgroundColor(pf::Color::rgb(249, 249, 249));
    const pf::Color grey = pf::Color::rgb(98, 98, 98);
    // Horizontal places in this page are fixed and fit a width of 320: here 66 + 187 leaves 67 on
    // the right.
    page->addSubview(getImageViewUseFrame(pf::Rect(66, 30, 187, a), "netErrorImage.png"));
    auto text = UILabel_KLable_expend::getMyBlackLableInitFrame(pf::Rect(20, a + 40, 280, 40), message, 30, grey,
                                                                pf::Color::clear());
    // Only the message is centred here; the reasons keep the alignment the label factory gives
    // them.
    text->setTextAlignment(pf::TextAlignment::Center);
    page->addSubview(text);
    page->addSubview(getImageViewUseFrame(pf::Rect(10, a + 92, 300, 3), "pagelineImage.png"));
    // Only the first reason carries the heading, so leading spaces indent the other two. The third
    // frame starts 10 points further left and its text has two more spaces.
    const struct {
        pf::Rect frame;
        std::string text;
    } reasons[] = {
        {pf::Rect(20, a + 100, 280, 40), "可能原因：网络信号弱"},
        {pf::Rect(20, a + 150, 280, 40), std::string(18, ' ') + "网络连接中断"},
        {pf::Rect(10, a + 200, 300, 40), std::string(20, ' ') + "服务器连接超时"},
    };
    for (const auto& r : reasons)
        page->addSubview(
            UILabel_KLable_expend::getMyBlackLableInitFrame(r.frame, r.text, 20, grey, pf::Color::clear()));
    return page;
}
