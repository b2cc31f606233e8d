#pragma once
// The doctor card at the top of the older doctor detail: photo, name, "department/title",
// hospital, education, years of practice, a "推荐" button with the number of evaluations,
// the consultation fee with a green (free) or red (paid) money icon, and the collect button
// ("收藏" when SFGZ is "N", "已收藏" otherwise). Built once from the consulted doctor (XM,
// ZCBH, KSMC, YYMC, WHCDBH, CJGZNF, PJCS, ZXFWFS, SFBZ, QBZXJE, QBZXBKSC, SFGZ) and the
// photo the opener already holds; the owner only retitles markBtn later.
//
// The two buttons report to the card's delegate (OBView_index_model): tag 1011 recommend,
// 1012 collect. A title code outside 0-4 shows no title, an education code outside "01"-"10"
// no education, and a start year that is missing or not a year no years of practice.
#include <memory>
#include <string>

#include "records/ConsultedDoctor.h"
#include "platform/gfx/Image.h"
#include "platform/ui/Button.h"
#include "screens/OBView.h"

class ExpertDetailView : public OBView {
public:
    static constexpr int kRecommendTag = 1011;
    static constexpr int kCollectTag = 1012;

    ExpertDetailView(pf::Rect frame, const ConsultedDoctor& doctor, std::shared_ptr<pf::Image> photo);
    std::string className() const override { return "ExpertDetailView"; }

    const std::shared_ptr<pf::Button>& markBtn() const { return markBtn_; }

    // The texts the card shows for the doctor's codes and fees.
    static std::string titleText(const ConsultedDoctor& info);
    // "科室/职称"; without a department, the title alone.
    static std::string departmentText(const ConsultedDoctor& info);
    static std::string educationText(const ConsultedDoctor& info);
    static std::string yearsText(const ConsultedDoctor& info);
    static std::string feeText(const ConsultedDoctor& info);
    static bool isFree(const ConsultedDoctor& info);

private:
    std::shared_ptr<pf::Button> markBtn_;
};
