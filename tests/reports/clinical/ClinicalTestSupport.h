#pragma once
// The clinical screens' tests: the screen-test kit with the report store made, and realistic
// medical records of 张伟 at 浙江省人民医院 (no real person).
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "foundation/Configuration.h"
#include "foundation/ui/SmallWidgets.h"
#include "platform/core/Json.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/XmlDictionary.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/components/Toast.h"
#include "doors/ArchiveDoors.h"
#include "records/ClinicalRows.h"
#include "tests/support/ScreenTest.h"

namespace clinicaltest {

inline constexpr const char* kAccount = "HY20160001";
inline constexpr const char* kHospital = "H0571";
inline constexpr const char* kQueryAccount = "MZ778812";

// One DZBLInfo record; seconds: BLRQ_TS.
inline std::string record(const std::string& jzbh, long long seconds, const std::string& date, const std::string& type,
                          const std::string& complaint, const std::string& scsj = "2016-02-01 11:00:00") {
    return "<DZBLInfo><BLRQ_TS>" + std::to_string(seconds) + "</BLRQ_TS><BLRQ>" + date +
           "</BLRQ><YYBH>H0571</YYBH><YYMC>浙江省人民医院</YYMC><MZBH>MZ778812</MZBH><JZBH>" + jzbh +
           "</JZBH><CXMM>D41D8CD98F00B204E9800998ECF8427E</CXMM><YS>赵医生</YS><KSMC>呼吸内科</KSMC><XM>张伟</XM>"
           "<XB>男</XB><NL>35</NL><YYDH>0571-85893000</YYDH><FMIF></FMIF><SCSJ>" + scsj +
           "</SCSJ><YYJKDZ></YYJKDZ><BGZSF>N</BGZSF><CYBH>1001</CYBH><BLLX>" + type + "</BLLX><ZS>" + complaint +
           "</ZS></DZBLInfo>";
}

// Whether the sex picture beside a caption ("性别：女") in its cell is whole inside the cell,
// 35 points square and wholly above the caption's drawn text.
inline ::testing::AssertionResult sexPictureStandsAbove(const pf::Label& caption) {
    const pf::ImageView* picture = nullptr;
    for (const auto& v : caption.superview()->subviews())
        if (auto* p = dynamic_cast<const pf::ImageView*>(v.get())) picture = p;
    if (!picture) return ::testing::AssertionFailure() << "no picture beside \"" << caption.text() << "\"";
    const pf::Rect drawn = caption.convertRect_toView(caption.textRectForBounds(caption.bounds()), nullptr);
    const pf::Rect shown = picture->convertRect_toView(picture->bounds(), nullptr);
    if (shown.maxY() > drawn.minY())
        return ::testing::AssertionFailure() << "the picture ends at " << shown.maxY() << ", the caption's text begins at "
                                             << drawn.minY();
    if (picture->frame().minY() < 0) return ::testing::AssertionFailure() << "the picture rises out of its cell";
    if (picture->frame().width() != 35 || picture->frame().height() != 35)
        return ::testing::AssertionFailure() << "the picture is " << picture->frame().width() << " x "
                                             << picture->frame().height();
    return ::testing::AssertionSuccess();
}

// A record of texts, key by key.
inline pf::Value recordOf(std::initializer_list<std::pair<const char*, std::string>> fields) {
    pf::Dict d;
    for (const auto& [key, value] : fields) d.set(key, pf::Value(value));
    return pf::Value(std::move(d));
}

inline std::string recordsReply(const std::string& records) {
    return pf::test::soapReply("QueryDZBLByPWD", pf::test::statusBlock(0, "查询成功") + "<modelList>" + records +
                                                      "</modelList>");
}

// The param element of a sent request, and the random tag of its AuthHeader.
inline pf::Value paramOf(const pf::test::RecordedRequest& r, const std::string& method) {
    const auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    const pf::Value* body = doc ? doc->get("soap:Envelope") : nullptr;
    body = body ? body->get("soap:Body") : nullptr;
    const pf::Value* call = body ? body->get(method) : nullptr;
    const pf::Value* param = call ? call->get("param") : nullptr;
    return param ? *param : pf::Value();
}
inline std::string randomOf(const pf::test::RecordedRequest& r) {
    const auto doc = pf::XmlDictionary::dictionaryFromXml(r.bodyText());
    const pf::Value* header = doc ? doc->get("soap:Envelope") : nullptr;
    header = header ? header->get("soap:Header") : nullptr;
    const pf::Value* auth = header ? header->get("AuthHeader") : nullptr;
    return auth ? auth->text("random").value_or("") : "";
}

class ClinicalTest : public pf::test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Configuration::shared().set(ConfigKey::kEmrPartnerBase, server.url("API/"));
        HReportSql3::createHReportSql3DatabaseIfNotExists();
    }

    template <class Screen>
    Screen& push(std::shared_ptr<Screen> screen) {
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        return *screen;
    }

    // A stored medical-record row of the account, its cached detail set when given.
    static void storeRow(const std::string& bgbh, const std::string& yyjkdz, const std::optional<std::string>& bgxq) {
        const pf::Value r = recordOf({{"HYBH", kAccount}, {"YYBH", kHospital}, {"MZBH", bgbh}, {"YYMC", "浙江省人民医院"},
                                      {"BLRQ", "2016-02-01"}, {"SCSJ", "2016-02-01 11:00:00"}, {"YYJKDZ", yyjkdz},
                                      {"CYBH", "1001"}});
        HandleHRSQL::HRSQLUpateWithHRInfo(clinical_rows::sortDataForMedicalList(r));
        if (bgxq) HReportSql3::hReportSaveSql3().OnlyUpdateHRBGXQWith(*bgxq, kHospital, bgbh, kAccount);
    }

    static std::optional<std::string> cachedDetail(const std::string& bgbh) {
        return HReportSql3::hReportSaveSql3().onlySelectBGXQByYYBH(kHospital, bgbh, kAccount);
    }

    // Tables make their rows when laid out, so the window is laid out before each look.
    bool waitForText(const std::string& t) {
        return waitFor([&] { return text(t) != nullptr; });
    }
    pf::View* text(const std::string& t) {
        window().layoutIfNeeded();
        return pf::driver::findByText(window(), t);
    }
    // The top of a view in window points.
    static double topOf(pf::View& v) { return v.convertRect_toView(v.bounds(), nullptr).y(); }
};

// The find screens' tests: a root screen with the find screen pushed over it, for the signed-in
// account with its mobile number.
class FinderTest : public ClinicalTest {
protected:
    static constexpr const char* kMobile = "13800138000";
    void SetUp() override {
        ClinicalTest::SetUp();
        pf::test::signInAs(pf::Dict{{"HYBH", pf::Value(kAccount)}, {"SJHM", pf::Value(kMobile)}});
    }
    template <class Screen>
    Screen& open(std::shared_ptr<Screen> screen) {
        root = std::make_shared<pf::ViewController>();
        stack = showOver(root, screen, true);
        drain();
        return *screen;
    }
    // The hospital the picker stored, seen when the screen appears again after the picker.
    void chooseHospital(const std::string& YYBH, const std::string& YYMC) {
        pf::Dict hospital;
        hospital.set("YYBH", pf::Value(YYBH));
        hospital.set("YYMC", pf::Value(YYMC));
        pf::UserDefaults::standard().setObject(pf::Value(hospital), "User_Selected_Hospital");
        stack->pushViewController(std::make_shared<pf::ViewController>(), false);
        drain();
        ASSERT_TRUE(pf::driver::goBack(window()));
    }
    void typeIn(OBTextField& field, const std::string& text) { ASSERT_TRUE(pf::driver::type(*field.obTextField(), text)); }
    std::vector<std::pair<std::string, double>> toasts() const {
        std::vector<std::pair<std::string, double>> out;
        for (const auto& t : pf::Toast::shownToasts()) out.emplace_back(t.text, t.duration);
        return out;
    }
    static std::vector<HRInfo> rows() { return HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(kAccount); }
    bool atRoot() { return stack->viewControllers().size() == 1; }

    std::shared_ptr<pf::ViewController> root;
    std::shared_ptr<pf::NavigationController> stack;
};

}  // namespace clinicaltest
