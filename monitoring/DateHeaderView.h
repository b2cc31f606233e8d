#pragma once
// The month header of the reading histories: the month ("2016年03月", #26ADDF, 16 pt)
// between an older-month button (tag 55555, left) and a newer-month button (tag 55556,
// right). The owner sets the month and which directions are available; an available
// button shows its arrow and takes taps, an unavailable one shows the plain circle and
// ignores them. Taps go to the delegate. The month shown is the label's text:
// currentYear and currentMonth read it back ("2015年12月" before the owner sets one).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

class DateHeaderView;

class DateHeaderViewClickDelegate {
public:
    virtual ~DateHeaderViewClickDelegate() = default;
    virtual void clickPastOrNext(pf::Button& button, DateHeaderView& header) { (void)button, (void)header; }
};

class DateHeaderView : public pf::View {
public:
    static constexpr int kPastTag = 55555;
    static constexpr int kNextTag = 55556;

    explicit DateHeaderView(pf::Rect frame);
    std::string className() const override { return "DateHeaderView"; }

    DateHeaderViewClickDelegate* delegate() const { return delegate_; }
    void setDelegate(DateHeaderViewClickDelegate* d) { delegate_ = d; }

    void upDateYearMonthToYear(std::int64_t year, std::int64_t month);
    void setUPPastDataState(bool past, bool next);
    std::int64_t currentYear();
    std::int64_t currentMonth();
    void setCurrentYear(std::int64_t y) { currentYear_ = y; }
    void setCurrentMonth(std::int64_t m) { currentMonth_ = m; }
    void clicked(pf::Button& button);

    pf::Label& dateLabel() { return *dateLabel_; }
    pf::Button& lastDateButon() { return *lastDateButon_; }
    pf::Button& nextDateButton() { return *nextDateButton_; }

    static std::shared_ptr<pf::Label> labelWithFrame(pf::Rect frame, std::optional<pf::Color> backGroundColor,
                                                     std::optional<pf::Color> textColor, const pf::Font& textFont,
                                                     pf::View& addToView, std::optional<std::string> labelText);
    std::shared_ptr<pf::Button> buttonWithFrame(pf::Rect frame, std::optional<pf::Color> backGroundColor,
                                                std::optional<pf::Color> textColor, pf::View& addToView,
                                                std::optional<std::string> buttonText);

private:
    void addChildView();

    DateHeaderViewClickDelegate* delegate_ = nullptr;
    std::int64_t currentYear_ = 0, currentMonth_ = 0;
    std::shared_ptr<pf::Label> dateLabel_;
    std::shared_ptr<pf::Button> lastDateButon_, nextDateButton_;
};
