#pragma once
// Helpers of the report archive's screen tests: report rows as the home makes them, a view
// rendered into the gallery, and the account signed in.
#include <string>

#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "platform/gfx/Image.h"
#include "platform/ui/View.h"
#include "records/PersonManager.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/ScreenTest.h"

namespace archive_test {

inline pf::Dict row(std::initializer_list<std::pair<const char*, const char*>> fields) {
    pf::Dict d;
    for (const auto& [k, v] : fields) d.set(k, v);
    return d;
}

// Renders the view and writes it to gallery/<name>.png; returns the picture.
inline std::shared_ptr<pf::Image> render(pf::View& view, const std::string& name) {
    view.layoutIfNeeded();
    auto image = view.snapshotImage();
    pf::test::writeGalleryImage(*image, name);
    return image;
}

inline pf::Color at(const pf::Image& image, double x, double y) { return pf::test::pixelAt(image, x, y); }

// Signed in as the account, with the first member of the report home chosen.
inline void signIn(const std::string& account, const std::string& mobile = "13812345678") {
    pf::test::signInAs(pf::Dict{{"HYBH", account}, {"XM", "张伟"}, {"SJHM", mobile}, {"XB", "男"}, {"CSRQ", "1981-03-12"}});
    pf::UserDefaults::standard().setObject(pf::Value(std::int64_t(0)), "HealthReport_SelectedTag");
}

// The account holder 张伟 (member 1001 of the account, relation "自己") in the member store.
inline void addHolder(const std::string& account) {
    auto holder = std::make_shared<PersonInfo>();
    holder->setPersonId(std::string("1001"));
    holder->setName(std::string("张伟"));
    holder->setPersonHYBH(account);
    holder->setPersonGXBH(std::string("0"));
    holder->setRelation(std::string("自己"));
    PersonManager::sharedManager().addPerson(holder);
}

}  // namespace archive_test
