#pragma once
// View factories in the house style: image views, plain and bordered views, table,
// scroll and text views, the background and bar pictures, and the network-error page.
#include <memory>
#include <string>

#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

class UIView_KView_expend {
public:
    // Accepts touches, clear background.
    static std::shared_ptr<pf::ImageView> getImageViewUseFrame(pf::Rect frame, const std::string& imageName);
    static std::shared_ptr<pf::View> getNormalUIViewWithFrame(pf::Rect frame, pf::Color color);
    static std::shared_ptr<pf::View> getUserCustomUIViewWithFrame(pf::Rect frame, pf::Color color, double alpha);
    // Rounded, light-grey bordered box behind text fields.
    static std::shared_ptr<pf::ImageView> getTextFieldBackViewUseFrame(pf::Rect frame);
    // A capsule with a one-point border in the colour.
    static std::shared_ptr<pf::ImageView> getRectShapeViewWithFrame(pf::Rect frame, pf::Color color);
    static std::shared_ptr<pf::TableView> getTableViewWithFrame(pf::Rect frame, pf::TableViewStyle style,
                                                                pf::Color backGroundColor,
                                                                std::shared_ptr<pf::View> backGroundView,
                                                                pf::TableViewDataSource* dataSource,
                                                                pf::TableViewDelegate* delegate);
    static std::shared_ptr<pf::ScrollView> getScrollviewWithFrame(pf::Rect frame, bool pageEnabled,
                                                                  bool showHorizontal, bool showVertical,
                                                                  bool scrollEnabled, bool bounces,
                                                                  pf::Color backColor,
                                                                  pf::ScrollViewDelegate* target);
    // Black text whatever colour is passed (as the screens have always shown it).
    static std::shared_ptr<pf::TextView> getTextViewWithFrame(pf::Rect frame, const std::string& content,
                                                              pf::Color textColor, pf::Color backColor, bool editable,
                                                              pf::TextViewDelegate* target, int textFont);
    static std::shared_ptr<pf::ImageView> getTableViewBackImageView();
    static std::shared_ptr<pf::ImageView> getNavBarBackImageView();
    // The network-error page below a 44-point bar: picture, message and three reasons.
    static std::shared_ptr<pf::ImageView> getWebServerErrorViewUseReturnMessage(const std::string& message);
};
