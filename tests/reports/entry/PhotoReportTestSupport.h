#pragma once
// The photographed reports' tests: pictures drawn in one colour, stored reports with pictures
// on the device, the operator's picture rows, and fingers on the picture grid.
#include <memory>
#include <string>
#include <vector>

#include "foundation/ui/GetImageMD5.h"
#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/CollectionView.h"
#include "reports/entry/ReportPictures.h"
#include "reports/entry/VKNGridViewCell.h"
#include "tests/reports/entry/EntryTestSupport.h"

namespace phototest {

inline std::shared_ptr<pf::Image> drawn(pf::Color colour, double w = 300, double h = 400) {
    pf::GraphicsContext canvas(pf::Size{w, h}, true, 1.0);
    canvas.setFillColor(colour);
    canvas.fillRect(pf::Rect(0, 0, w, h));
    return canvas.makeImage();
}

// A picture on the device under its name, its MD5 that of the stored file.
inline ThumbInfo stored(const std::string& name, pf::Color colour) {
    VKNCommonUtil::saveImage(drawn(colour), name);
    return ReportPictures::addedPicture(name);
}

inline std::string pictureRow(const std::string& md5, const std::string& upload, int position, const std::string& thumb = "",
                       const std::string& address = "", const char* number = "VM2016052101") {
    return "<TJ_TJBG_LR_PZ><TJPH>" + std::string(number) + "</TJPH><TPLJ>" + address + "</TPLJ><TPLJ_SLT>" + thumb +
           "</TPLJ_SLT><XSSX>" + std::to_string(position) + "</XSSX><TPMD5>" + md5 + "</TPMD5><Upload>" + upload +
           "</Upload><Code>K" + std::to_string(position + 1) + "</Code><CYBH>C12</CYBH></TJ_TJBG_LR_PZ>";
}

inline std::string rows(const std::string& method, const std::string& inner) {
    return pf::test::soapReply(method, pf::test::statusBlock(0, "成功") + "<modelList>" + inner + "</modelList>");
}

class PhotoTest : public entrytest::EntryTest {
protected:
    // A stored photographed report of the holder with these pictures.
    std::shared_ptr<PersonPhysicalReportInfo> report(std::vector<ThumbInfo> pictures,
                                                     const char* number = "VM2016052101") {
        auto r = std::make_shared<PersonPhysicalReportInfo>();
        r->setReportId(std::string(number));
        r->setReportType(2);
        r->setPerson(holder);
        r->setPersonId(holder->personId());
        r->setReportHYBH(std::string(entrytest::kAccount));
        r->setPhysicalDate(std::string("2016-05-21"));
        r->setMedicalInstitutions(std::string("浙江省人民医院体检中心"));
        auto images = std::make_shared<PhysicalImageInfo>();
        images->setThumbList(std::move(pictures));
        r->setImageReport(images);
        return PhysicalReportManager::sharedManager().addPhysicalReportInfo(r);
    }

    VKNGridViewCell* cell(pf::CollectionView& grid, int i) {
        window().layoutIfNeeded();
        return dynamic_cast<VKNGridViewCell*>(grid.cellForItemAtIndexPath(pf::IndexPath::forItem(i, 0)).get());
    }

    // A finger rests on a picture until it lifts, carries it onto another and lets go.
    void carry(pf::CollectionView& grid, int from, int to) {
        const pf::Point a = pf::test::centreOf(*cell(grid, from)), b = pf::test::centreOf(*cell(grid, to));
        window().sendTouch(a, pf::TouchPhase::Began);
        advance(pf::CollectionView::kSortPressDuration + 0.1);
        for (int i = 1; i <= 10; ++i) {
            window().sendTouch(pf::Point{a.x + (b.x - a.x) * i / 10, a.y + (b.y - a.y) * i / 10}, pf::TouchPhase::Moved);
            advance(1.0 / 60);
        }
        window().sendTouch(b, pf::TouchPhase::Ended);
        drain();
    }
};

}  // namespace phototest
