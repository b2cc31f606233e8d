#pragma once
// The recipe and food-material pages' fixture: their replies built from records, the
// detail requests' parameter texts deciphered, the pages pushed as their openers push
// them, and pictures compared with the named pictures they should show.
#include <memory>
#include <string>

#include "diet/MaterialDetailViewController.h"
#include "diet/RecipesDetailViewController.h"
#include "foundation/QDCollectDelegate.h"
#include "platform/gfx/Screen.h"
#include "platform/sdk/ShareKit.h"
#include "platform/ui/components/Toast.h"
#include "tests/diet/DietTestSupport.h"

namespace diettest {

// Whether a picture is the named one.
inline bool shows(const std::shared_ptr<pf::Image>& image, const std::string& name) {
    auto want = pf::Image::imageNamed(name);
    return image && want && image->pngData() == want->pngData();
}

// A detail request's SearchString deciphered with the key name of its web method.
inline pf::Value detailJson(const RecordedRequest& r, const char* keySetting) {
    const auto text = elementOf(r, "SearchString");
    const auto bytes = text ? pf::Crypto::base64Decode(*text) : std::nullopt;
    if (!bytes) return {};
    const auto plain =
        NSData_Encryption::AES256DecryptWithKey(*bytes, MyMD5::md5(Configuration::shared().string(keySetting)));
    if (!plain) return {};
    return pf::Json::parse(std::string(plain->begin(), plain->end())).value_or(pf::Value());
}

inline std::string el(const std::string& name, const std::string& value) {
    return "<" + name + ">" + SoapEnvelope::escape(value) + "</" + name + ">";
}

// A recipe detail reply: the recipe's fields and the food-material records of SCXXList
// (no list element at all when `list` is "none").
inline std::string recipeReply(const std::string& fields, const std::string& list = "") {
    return soapReply("GetSPXXDetail", statusBlock(0, "成功") + "<SPXXModel><MC>番茄炒蛋</MC>" + fields +
                                          "</SPXXModel>" + (list == "none" ? "" : "<SCXXList>" + list + "</SCXXList>"));
}
inline std::string materialReply(const std::string& fields) {
    return soapReply("GetSCXXDetail", statusBlock(0, "成功") + "<SCXX><MC>西红柿</MC>" + fields + "</SCXX>");
}
inline std::string statusReply(const std::string& method, std::optional<int> code) {
    return soapReply(method, code ? statusBlock(*code, "结果") : std::string());
}
inline std::string shareReply(int code, const std::string& url) {
    return soapReply("Share", "<BT>番茄炒蛋</BT><NR>推荐一道菜</NR><url>" + url + "</url>" + statusBlock(code, "成功"));
}

// The collected-foods list as the pages see it: how often it was told.
struct CollectedList : QDCollectDelegate {
    int told = 0;
    void changeCollectStateWithModel(const std::string&) override { ++told; }
};

class DetailTest : public DietTest {
protected:
    template <class Page>
    std::shared_ptr<Page> open(const std::string& SWBH, const std::string& MC, QDCollectDelegate* list = nullptr) {
        auto page = std::make_shared<Page>();
        page->setIdentifier(SWBH);
        page->setNameStr(MC);
        if (list) page->setDelegate(list);
        showOver(std::make_shared<pf::ViewController>(), page, true);
        settle();
        return page;
    }
    std::shared_ptr<RecipesDetailViewController> openRecipe(QDCollectDelegate* list = nullptr) {
        return open<RecipesDetailViewController>("SP0101", "番茄炒蛋", list);
    }
    std::shared_ptr<MaterialDetailViewController> openMaterial(QDCollectDelegate* list = nullptr) {
        return open<MaterialDetailViewController>("SC0101", "西红柿", list);
    }
    // Taps a view and lets the replies it asked for come in.
    bool tapAndSettle(pf::View& view) {
        if (!tap(view)) return false;
        settle();
        return true;
    }
    double screenHeight() const { return pf::Screen::main().size().height; }
};

}  // namespace diettest
