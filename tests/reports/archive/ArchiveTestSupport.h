#pragma once
// Helpers of the report archive's screen tests: report rows as the home makes them, the
// gallery writer, and the sign-in state as the account facade stores it.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/UserDefaults.h"
#include "platform/core/Value.h"
#include "platform/gfx/Image.h"
#include "platform/ui/View.h"
#include "tests/support/ImageChecks.h"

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

inline pf::Color at(const pf::Image& image, double x, double y) {
    return image.pixelAt(int(x * image.scale()), int(y * image.scale()));
}

// The keys the account facade writes at sign-in.
inline void signIn(const std::string& account, const std::string& mobile = "13812345678") {
    auto& d = pf::UserDefaults::standard();
    d.setObject(pf::Value("1"), "isload");
    d.setObject(pf::Value(account), "SQL__LOCAL_HYBH");
    d.setObject(pf::Value(mobile), "APP_Mobile_Number");
    pf::Dict doctor;
    doctor.set("HYBH", account);
    doctor.set("XM", "张伟");
    doctor.set("SJHM", mobile);
    doctor.set("XB", "男");
    doctor.set("CSRQ", "1981-03-12");
    d.setObject(pf::Value(doctor), "DoctorDict");
    d.setObject(pf::Value(std::int64_t(0)), "HealthReport_SelectedTag");
}

}  // namespace archive_test
