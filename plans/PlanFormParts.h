#pragma once
// The pieces the plan and clock editors share: the "完成" button on the bar, the blue
// captions, the grey rounded inputs with their keyboard bar, and the blank-title check.
#include <functional>
#include <memory>
#include <optional>
#include <string>

class MyHealthPlanSetView;

namespace pf {
class AlertViewDelegate;
class Button;
class Label;
class TextField;
class TextView;
class View;
}  // namespace pf

class QRBCustomNavigationViewController;

namespace plan_form {

inline constexpr const char* kSaveFailed = "保存失败，请稍后再试";
inline constexpr const char* kEmptyTitle = "主题不能为空";
inline constexpr const char* kAskSave = "是否保存闹钟";

// "完成" (system font 16, 60 x 40) at the bar's bottom right; a tap runs save.
std::shared_ptr<pf::Button> addDoneButton(QRBCustomNavigationViewController& screen, std::function<void()> save);
// A caption: the text in blue (38, 173, 223), system font 12.
std::shared_ptr<pf::Label> caption(const std::string& text);
// The look of the title field and the content view: grey text 14 on (238, 239, 243),
// rounded 5, the return key "done".
void styleInput(pf::TextField& field);
void styleInput(pf::TextView& view);
// A keyboard bar as wide as given and 30 high: a flexible space and a done-style "完成".
std::shared_ptr<pf::View> doneToolbar(double width, std::function<void()> done);
// Missing, or nothing but blanks and line breaks.
bool isBlank(const std::optional<std::string>& value);
// The repeat days as a label shows them: up to four day names on one line; five or more on
// two lines, broken after a "、" (the first line takes the larger half), so that every
// named day reads whole: "星期一、星期二、星期三、星期四、\n星期五、星期六、星期日".
std::string repeatDaysLines(const std::string& repeat);
// Shows the repeat days in the label as repeatDaysLines gives them; a line a little wider
// than the label is drawn a little smaller.
void showRepeatDays(pf::Label& label, const std::string& repeat);
// Whether a stored clock, of any plan, switched on or off, rings at the time; the clock
// numbered exceptClockId (an edited clock) does not count.
bool timeIsTaken(const std::string& time, const std::string& exceptClockId = {});
// "您已有07:00的闹钟了".
inline std::string takenTimeMessage(const std::string& time) { return "您已有" + time + "的闹钟了"; }
// A clock's reminders withdrawn, then scheduled again with the form's settings when the
// form's switch is on.
void replaceReminders(const std::string& clockId, const std::string& time, const MyHealthPlanSetView& form);
// "是否保存闹钟" with "退出" (0) and "保存" (1), answered to the screen while it lives.
void askToSave(const std::shared_ptr<pf::AlertViewDelegate>& screen);
// The "%@:%@" time of the two wheel texts.
inline std::string timeText(const std::string& hour, const std::string& minute) { return hour + ":" + minute; }

}  // namespace plan_form
