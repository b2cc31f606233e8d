#pragma once
// The rows of a medical-record detail, one entry each (a title over a text of any length),
// read from the partner system's record or from a QueryDZBLItems result. The model's height
// is the height its cell needs: the text wrapped at the screen's width less 21 points in the
// 12-point system font, plus 53 points for the title, the lines and the gaps.
#include <string>
#include <vector>

#include "platform/core/Value.h"

class EMRDetailModel {
public:
    static constexpr double kChrome = 53;
    // The text's wrap width is the screen's width less this.
    static constexpr double kTextInset = 21;
    static constexpr double kFontSize = 12;
    // The width the text wraps at: the screen's width less kTextInset.
    static double wrapWidth();

    EMRDetailModel() = default;
    EMRDetailModel(std::string title, std::string content) : title_(std::move(title)) { setContent(std::move(content)); }

    const std::string& title() const { return title_; }
    void setTitle(std::string v) { title_ = std::move(v); }
    const std::string& content() const { return content_; }
    // Keeps the text and works out the row's height from it.
    void setContent(std::string v);
    double height() const { return height_; }
    void setHeight(double h) { height_ = h; }

    // The seven sections of a partner-system record, in their order (a missing field is
    // an empty text).
    static std::vector<EMRDetailModel> partnerRows(const pf::Value& record);
    // One row per "DZBLItemInfo" of a QueryDZBLItems result (MXMC over MXJG), in reply order.
    static std::vector<EMRDetailModel> itemRows(const pf::Value& result);

private:
    std::string title_, content_;
    double height_ = 0;
};
