#pragma once
// My consultations' tests: a signed-in member with no consultations unless a test answers
// them, the screen opened over a screen of its own, its pages by their titles, and the
// dialogues of the store the chat keeps.
#include <cstdint>
#include <memory>
#include <string>

#include "consultation/QRBMyQuestionViewController.h"
#include "records/IMDialogDataBase.h"
#include "tests/consultation/ConsultationTestSupport.h"

namespace consulttest {

inline constexpr const char* kConsultationsMember = "HY1";

inline std::string recordsReply(std::int64_t total, const char* listKey, pf::Array items) {
    return pf::Json::write(pf::Value(pf::Dict{
        {"ReturnSuccess", pf::Value(0)},
        {"ReturnMsg", pf::Value("成功")},
        {"ResultList", pf::Value(pf::Array{pf::Value(pf::Dict{{"Recordcount", pf::Value(total)},
                                                              {listKey, pf::Value(std::move(items))}})})}}));
}

inline constexpr const char* kDeleted = R"({"ReturnSuccess":0,"ReturnMsg":"删除成功"})";

inline IMMessageObject dialogueMessage(const std::string& doctor, const std::string& text, std::int64_t ms, int type = 0) {
    IMMessageObject m;
    m.HYBH = kConsultationsMember;
    m.sessionId = doctor;
    m.msgID = doctor + std::to_string(ms);
    m.strTime = std::to_string(ms);
    m.strContent = text;
    m.type = type;
    m.from = IMMessageFromOther;
    m.msgSendState = "2";
    m.doctorID = doctor;
    m.doctorName = "陈志明";
    m.doctorKeshi = "心内科";
    m.doctorZhicheng = "主任医师";
    m.doctorHospital = "浙江省人民医院";
    return m;
}

class MyConsultationsTest : public ConsultationTest {
protected:
    void SetUp() override {
        ConsultationTest::SetUp();
        signIn(kConsultationsMember);
        answer("8", recordsReply(0, "TWZXList", {}));
        answer("16", recordsReply(0, "DHZXList", {}));
        answer("21", kDeleted);
    }
    QRBMyQuestionViewController& open() {
        screen = std::make_shared<QRBMyQuestionViewController>();
        showOver(std::make_shared<pf::ViewController>(), screen, true);
        // The first page's answer (and its toast) has come before the member goes on.
        EXPECT_TRUE(waitFor([&] {
            drain();
            return !screen->leftArr().empty() || !lastToast().empty();
        }));
        return *screen;
    }
    bool page(const std::string& title) {
        auto& buttons = screen->sliderView()->buttons();
        for (const auto& b : buttons)
            if (b->titleForState(pf::ControlState::Normal) == title) {
                const bool tapped = pf::driver::tap(*b);
                advance(1);  // the pages glide into place
                drain();
                return tapped;
            }
        return false;
    }
    void storeDialogue(const std::string& doctor, const std::string& text, std::int64_t ms, int type = 0) {
        auto m = dialogueMessage(doctor, text, ms, type);
        ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(m));
    }
    std::shared_ptr<QRBMyQuestionViewController> screen;
};

}  // namespace consulttest
