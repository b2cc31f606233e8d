#pragma once
// How the failure crawl (tests/crawl/FailureCrawlTest.cpp) judges what the member met after a
// request of his was answered badly, against what the same command showed when nothing
// failed: whether he was told, and what would mislead him (a success word, his data made up
// from nothing, "(null)", English, a sign-in that should have ended, his record left on a
// screen after it ended).
#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Text.h"
#include "tools/DemoOperatorService.h"

namespace crawl_judgement {

using Failure = DemoOperatorService::Failure;

// The service's message of a refusal.
inline constexpr const char* kRefusal = "系统维护中，暂停服务";
// Words of the texts that tell of a failure (a toast, a dialog, a failure row, the lost sign-in).
inline constexpr const char* kToldWords[] = {"不给力", "失败", "未能", "重新加载", "重试", "失效", "出错", "错误"};
// Failure words that ordinary data texts carry too ("血压异常", "网络医院", "请稍后复查"): they
// tell of a failure only on a screen whose success showed no text with them.
inline constexpr const char* kSharedWords[] = {"异常", "网络", "稍后"};
// Texts that read as the member's data where his request failed: the family of an empty
// list's placeholders ("暂无…", "没有…", "无…记录") and a few of their own.
inline const std::regex kPlaceholder(R"((暂无|没有|无.{0,24}记录|这个家伙很懒|此资讯已被删除|搜索无数据))");
// A word of success.
inline constexpr const char* kSuccessWord = "成功";
// After one command: the screen in front, what the command sent, what was shown.
struct Scene {
    std::string screen;
    std::string givenOn;  // the screen in front when the command was given
    std::vector<std::string> requests;
    std::set<std::string> texts;
    std::set<std::string> toasts;
    // The toasts shown once the failed answer was on its way to the application.
    std::vector<std::string> toastsAfterFailure;
    std::string dialog;
    // The dates the walk showed or was answered with up to this scene (a success's: rows of
    // his lists scrolled past are his data as much as those in sight).
    std::set<std::string> datesSeen;
    // A way out was in reach (a success's).
    bool wayOut = true;
};

// A word of English (three letters or more) other than the application's own units: a stray
// error of a library or a server.
inline bool strayEnglish(const std::string& text) {
    static const std::set<std::string> units = {"mmHg", "mmol", "kcal", "BMI"};
    std::string word;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && std::isalpha(static_cast<unsigned char>(text[i]))) {
            word += text[i];
            continue;
        }
        if (word.size() >= 3 && !units.count(word)) return true;
        word.clear();
    }
    return false;
}

// A number that is nought ("0", "0.00", "￥0.0", "余额：0"): what a failure shows where the
// member's balance or count was.
inline bool zeroNumber(const std::string& text) {
    static const std::regex zero(R"(^[^0-9]{0,12}0+(\.0+)?[^0-9]{0,12}$)");
    return std::regex_match(text, zero);
}

// The dates a text shows, as the screens write them ("2016-05-03", "2016年5月3日", "05-03",
// "5月3日").
inline std::set<std::string> datesIn(const std::string& text) {
    // (A bracket matches one byte: the Chinese marks are alternatives of their own.)
    static const std::regex date(
        R"([^0-9-]((?:19|20)[0-9]{2}(?:-|/|\.|年)[0-9]{1,2}(?:-|/|\.|月)[0-9]{1,2}(?:日)?|[0-9]{1,2}月[0-9]{1,2}日|[01][0-9]-[0-3][0-9])(?=[^0-9-]))");
    const std::string padded = " " + text + " ";
    std::set<std::string> found;
    for (std::sregex_iterator m(padded.begin(), padded.end(), date), end; m != end; ++m) found.insert((*m)[1]);
    return found;
}

struct Finding {
    std::string check, detail;
};

// How the member's request was answered: a failure, or (a service without a verdict that
// found nothing) an answer to be shown as what it is.
enum class Answered { Failure, NothingFound };

// What is wrong with what the member met after a failed request, against what the same
// command showed when nothing failed.
// `firstRequest`: the failed request was the first the command sent; `picture`: it was a
// picture's; `canLoseSignIn`: its service has a word for a lost sign-in.
// `signedInNow`: the member is still signed in after it.
inline std::vector<Finding> findingsAfterFailure(const Scene& failed, const Scene& success, Failure kind, bool wasSignedIn,
                                                 bool firstRequest, bool picture, Answered answered, bool canLoseSignIn,
                                                 bool signedInNow) {
    std::vector<Finding> found;
    std::vector<std::string> said;  // what the member was told or shown anew
    // A success word once the failed answer could have been read is a finding even where the
    // success said it too: it tells of the request that failed (an answer before it, a save
    // whose list then failed to come, may have said it rightly).
    for (const std::string& toast : failed.toastsAfterFailure)
        if (pf::Text::contains(toast, kSuccessWord)) found.push_back({"success word", toast});
    for (const std::string& toast : failed.toasts) {
        if (pf::Text::trim(toast).empty()) found.push_back({"empty toast", ""});
        else if (!success.toasts.count(toast)) said.push_back(toast);
    }
    const bool dialogNew = !failed.dialog.empty() && failed.dialog != success.dialog;
    if (pf::Text::contains(failed.dialog, kSuccessWord) && (firstRequest || dialogNew))
        found.push_back({"success word", failed.dialog});
    else if (dialogNew) said.push_back(failed.dialog);
    for (const std::string& text : failed.texts)
        if (!success.texts.count(text)) said.push_back(text);
    // Told: a text that says something failed, or the server's own message. Where the member
    // stayed on the screen the success showed, what reads as his data is judged too.
    const bool sameScreen = failed.screen == success.screen;
    std::set<std::string> successDates = success.datesSeen;
    std::set<std::string> sharedWordsShown;
    for (const std::string& text : success.texts) {
        for (const std::string& d : datesIn(text)) successDates.insert(d);
        for (const char* word : kSharedWords)
            if (pf::Text::contains(text, word)) sharedWordsShown.insert(word);
    }
    bool told = false;
    for (const std::string& text : said) {
        bool failureText = pf::Text::contains(text, kRefusal);
        for (const char* word : kToldWords) failureText = failureText || pf::Text::contains(text, word);
        for (const char* word : kSharedWords)
            failureText = failureText || (!sharedWordsShown.count(word) && pf::Text::contains(text, word));
        told = told || failureText;
        if (answered == Answered::Failure && !failureText && std::regex_search(text, kPlaceholder))
            found.push_back({"told as data", text});
        if (pf::Text::contains(text, "(null)")) found.push_back({"(null)", text});
        else if (strayEnglish(text)) found.push_back({"english", text});
        else if (sameScreen && zeroNumber(text)) found.push_back({"zero", text});
        else if (sameScreen)
            for (const std::string& d : datesIn(text))
                if (!successDates.count(d)) {
                    found.push_back({"made-up date", text});
                    break;
                }
    }
    if (!told && answered == Answered::Failure) found.push_back({"untold", ""});
    // A picture speaks for no sign-in: only a service's answer can say it is lost.
    if (kind == Failure::SignInLost && wasSignedIn && !picture && canLoseSignIn && signedInNow)
        found.push_back({"still signed in", ""});
    // A lost sign-in is told once: one toast or one dialog of the sign-in or of the server's
    // words, however many of the command's requests were refused.
    if (kind == Failure::SignInLost && wasSignedIn && !signedInNow) {
        auto speaksOfIt = [](const std::string& text) {
            return pf::Text::contains(text, "登录") || pf::Text::contains(text, kRefusal);
        };
        std::vector<std::string> tells;
        for (const std::string& toast : failed.toastsAfterFailure)
            if (speaksOfIt(toast)) tells.push_back(toast);
        if (dialogNew && speaksOfIt(failed.dialog)) tells.push_back(failed.dialog);
        if (tells.size() > 1) {
            std::string all;
            for (const std::string& tell : tells) all += (all.empty() ? "" : " / ") + tell;
            found.push_back({"told twice", all});
        }
    }
    return found;
}

// What the member's record shows: his name and nickname, his member number, his mobile
// number, his balance. None of it may be left on any screen once his sign-in was lost.
inline const std::vector<std::string>& memberWords() {
    static const std::vector<std::string> words = {"张伟", "阿伟", "HY20160001", "13800138000", "128.50"};
    return words;
}

// The texts that show something of the member.
inline std::vector<std::string> memberTextsIn(const std::set<std::string>& texts) {
    std::vector<std::string> found;
    for (const std::string& text : texts)
        for (const std::string& word : memberWords())
            if (pf::Text::contains(text, word)) {
                found.push_back(text);
                break;
            }
    return found;
}

}  // namespace crawl_judgement
