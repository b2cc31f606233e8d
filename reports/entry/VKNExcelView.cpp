/*
 * Builds the whole grid in one pass of initWithFrame: a header line, then a striped line per item.
 * Two sample texts are measured in the grid's fonts to set the name and unit widths, and the space
 * left between them is the result column, kept in firstEditRect_ for the owner to place its
 * fields. Names and units are matched to lines by index, so their order is the item order of the
 * report.
 */
#include "reports/entry/VKNExcelView.h"

#include "foundation/ui/VKNCommonUtil.h"
#include "platform/gfx/Image.h"
#include "platform/gfx/Screen.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "doors/AccountDoors.h"

namespace {
const pf::Color kText = pf::Color::rgb(57, 57, 57);
}

// Signing in changes just entries 2 and 3, the blood pressures; the other names and the order stay
// the same.
std::array<std::string, 13> VKNExcelView::names(bool signedIn) {
    return {"身高", "体重", signedIn ? "血压收缩压" : "收缩压", signedIn ? "血压舒张压" : "舒张压", "心率",
            "甘油三酯", "总胆固醇", "红细胞计数", "血红蛋白浓度", "尿酸", "总胆红素", "丙氨酸氨基转移酶", "空腹血糖"};
}

// Entry i is the unit of entry i in names(), so the two lists must be changed together: entry 7,
// "10^12/L", belongs to "红细胞计数".
std::array<std::string, 13> VKNExcelView::units() {
    return {"cm", "kg", "mmHg", "mmHg", "次/分", "mmol/L", "mmol／L", "10^12/L", "g/L", "mg/dL", "μmol/L", "U/L",
            "mmol/L"};
}

std::shared_ptr<VKNExcelView> VKNExcelView::initWithFrame(pf::Rect, long rows) {
    auto grid = std::make_shared<VKNExcelView>();
    const double S = pf::Screen::main().size().width;
    const double W = S - 4;
    // One extra line height makes room for the header: 13 rows give 13 × 40 + 40 = 560 points.
    grid->setFrame(pf::Rect(2, 0, W, double(rows) * kLineHeight + kLineHeight));
    grid->setBackgroundColor(pf::Color::whiteColor());
    grid->rows_ = rows;
    const auto names = VKNExcelView::names(AccountDoors::installed().isSignedIn());
    const auto units = VKNExcelView::units();
    const pf::Font font = pf::Font::fontWithName("Helvetica", 14);
    const pf::Font small = pf::Font::fontWithName("Helvetica", 11);
    const double w = VKNCommonUtil::widthWithString("血红蛋白浓度(HGB)", font);
    const double u = VKNCommonUtil::widthWithString("10^12/L", small);
    grid->firstEditRect_ = pf::Rect(w + 32, kLineHeight, W - w - 48 - u, kLineHeight);

    auto label = [](pf::Rect frame, const std::string& text, pf::Color colour, const pf::Font& f,
                    pf::TextAlignment alignment) {
        auto l = VKNCommonUtil::labelWithFrame(frame, text, colour, f, alignment);
        l->setUserInteractionEnabled(false);
        return l;
    };
    auto header = std::make_shared<pf::View>(pf::Rect(0, 0, S, kLineHeight));
    header->setBackgroundColor(pf::Color::rgb(195, 206, 212));
    header->setUserInteractionEnabled(false);
    header->addSubview(label(pf::Rect(21, 0, w, kLineHeight), "体检项目名称", kText, font, pf::TextAlignment::Left));
    header->addSubview(label(pf::Rect(w + 32, 0, W - w - 48 - u, kLineHeight), "检查结果", kText, font,
                             pf::TextAlignment::Center));
    header->addSubview(label(pf::Rect(W - 58, 0, 50, kLineHeight), "单位", kText, font, pf::TextAlignment::Right));
    grid->addSubview(header);
    for (long i = 0; i < rows; ++i) {
        auto line = std::make_shared<pf::View>(pf::Rect(0, kLineHeight + kLineHeight * double(i), S, kLineHeight));
        // Tags for names, arrows and lines lie 100 apart, so they stay distinct up to 100 rows;
        // row 100's name would share tag 200 with the first arrow.
        line->setTag(kLineTag + int(i));
        if (i % 2 == 0) line->setBackgroundColor(pf::Color::rgb(237, 239, 244));
        // Lines past the thirteenth get an empty name and unit instead of reading beyond the
        // arrays.
        const std::string name = i < 13 ? names[std::size_t(i)] : "";
        const std::string unit = i < 13 ? units[std::size_t(i)] : "";
        auto nameLabel = label(pf::Rect(21, 0, w, kLineHeight), name, kText, font, pf::TextAlignment::Left);
        nameLabel->setTag(kNameTag + int(i));
        line->addSubview(nameLabel);
        line->addSubview(label(pf::Rect(W - 58, 0, 50, kLineHeight), unit, pf::Color::rgb(190, 190, 190), small,
                               pf::TextAlignment::Right));
        auto arrow = std::make_shared<pf::ImageView>(pf::Rect(10, 12.5, 15, 15));
        arrow->setImage(pf::Image::imageNamed("enterDetail.png"));
        arrow->setTag(kArrowTag + int(i));
        line->addSubview(arrow);
        grid->addSubview(line);
    }
    return grid;
}
