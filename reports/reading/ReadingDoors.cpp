#include "reports/reading/ReadingDoors.h"

#include "platform/ui/ViewController.h"

void ReadingDoors::openDoctorList(pf::ViewController&, const std::vector<std::string>&,
                                  const std::optional<std::string>&) {}
void ReadingDoors::openDiet(pf::ViewController&) {}
void ReadingDoors::openAbnormality(pf::ViewController&, const pf::HttpRequest&) {}
void ReadingDoors::openReportEditor(pf::ViewController&, std::shared_ptr<PersonPhysicalReportInfo>,
                                    const pf::Dict&) {}
std::shared_ptr<pf::View> ReadingDoors::reportDetailIntroduce(pf::Rect, std::function<void(pf::View&)>) {
    return nullptr;
}
