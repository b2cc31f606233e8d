#pragma once
// The letter index at the right edge of an A-Z entry list: one small blue letter per
// section ("#" last), stacked from the top; a finger on a letter calls onPick with its place.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

class PinyinIndexBar : public pf::View {
public:
    static constexpr double kWidth = 20, kLetterHeight = 16;

    PinyinIndexBar();
    std::string className() const override { return "PinyinIndexBar"; }
    void setTitles(const std::vector<std::string>& titles);
    std::function<void(int index)> onPick;
    void layoutSubviews() override;

private:
    std::vector<std::shared_ptr<pf::Button>> letters_;
};
