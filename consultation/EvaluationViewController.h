#pragma once
// 评价 of a doctor from his detail page: the evaluation screen without a consultation
// (type 33, ZXBH and ZXLB sent empty), the doctor's number taken from doctorModel; it
// leaves one screen back, to the doctor.
#include <memory>

#include "records/QRBDoctorQuestionModel.h"
#include "consultation/ViewController.h"

class EvaluationViewController : public ViewController {
public:
    std::string className() const override { return "EvaluationViewController"; }
    const std::shared_ptr<QRBDoctorQuestionModel>& doctorModel() const { return doctorModel_; }
    void setDoctorModel(std::shared_ptr<QRBDoctorQuestionModel> m) { doctorModel_ = std::move(m); }

protected:
    std::string doctorNumber() const override;
    void send(const doctor_calls::DoctorEvaluation& e, ServiceCallback<doctor_calls::Accepted> done) override;
    void leave() override;
    std::string busyText() const override { return kLoading; }

private:
    std::shared_ptr<QRBDoctorQuestionModel> doctorModel_;
};
