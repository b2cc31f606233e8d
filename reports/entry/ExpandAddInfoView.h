#pragma once
// One 40-point row of the report header form: a blue title at the left (with the required
// mark when an image is named), the value in a centred label, a text field lying over the
// label (empty except while the institution is typed) and a button with the arrow at the
// field's right end, over a thin grey line.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

class ExpandAddInfoView : public pf::View {
public:
    static constexpr double kHeight = 40;
    static constexpr double kTitleWidth = 100;

    std::string className() const override { return "ExpandAddInfoView"; }

    void createViewWithTitle(const std::string& title, const std::optional<std::string>& imageName,
                             const std::string& placeHolder);

    const std::shared_ptr<pf::TextField>& addInfoTextField() const { return addInfoTextField_; }
    const std::shared_ptr<pf::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<pf::Button>& openButton() const { return openButton_; }

    void layoutSubviews() override;

private:
    std::shared_ptr<pf::Label> titleLabel_;
    std::shared_ptr<pf::View> mark_, line_;
    std::shared_ptr<pf::TextField> addInfoTextField_;
    std::shared_ptr<pf::Label> contentLabel_;
    std::shared_ptr<pf::Button> openButton_;
};
