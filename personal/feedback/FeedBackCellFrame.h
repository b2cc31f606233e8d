#pragma once
// The layout of one feedback row, computed once when its record is set: the member's photo
// at the right edge and his text in a bubble, and, once the operator has replied, the
// operator's picture at the left edge with the reply in a bubble below. Both bubbles span
// the band from x = 77 to x = W - 67 (W the screen width): the bubble pictures' three
// slices are W - 144 wide whatever the text's width. Texts are measured in the 14-point
// system font, wrapped within W - 174 points.
//
// A bubble is 57 points high for a text lower than 57 points, else the text's height + 20.
// Without a reply the row is the member's bubble + 20 high and the reply rectangles stay
// empty; with one it is the member's bubble + the reply bubble + 35.
#include "personal/feedback/FeedBackModel.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"

class FeedBackCellFrame {
public:
    // The font of both texts.
    static const pf::Font& textFont();
    // The width within which the texts wrap on a screen of that width.
    static double textWidthLimit(double screenWidth) { return screenWidth - 174; }
    // The height of a bubble around a text of that height.
    static double bubbleHeight(double textHeight) { return textHeight < 57 ? 57 : textHeight + 20; }

    // Lays the row out for the main screen's width.
    explicit FeedBackCellFrame(FeedBackModel model);
    FeedBackCellFrame(FeedBackModel model, double screenWidth);

    const FeedBackModel& modelFeedback() const { return model_; }
    // Stores the record and computes every rectangle and the height.
    void setModelFeedback(FeedBackModel model);
    // The same from texts measured beforehand (member text size, reply text size).
    void layOut(pf::Size member, pf::Size reply);

    // In the row's coordinates.
    pf::Rect userImageViewF() const { return userImageViewF_; }
    pf::Rect userBackImageViewF() const { return userBackImageViewF_; }
    pf::Rect userTextLabelF() const { return userTextLabelF_; }
    pf::Rect sysImageViewF() const { return sysImageViewF_; }
    pf::Rect sysBackImageViewF() const { return sysBackImageViewF_; }
    pf::Rect sysTextLabelF() const { return sysTextLabelF_; }
    // In the coordinates of their bubble: top, middle and bottom slice.
    pf::Rect userView1F() const { return userView1F_; }
    pf::Rect userView2F() const { return userView2F_; }
    pf::Rect userView3F() const { return userView3F_; }
    pf::Rect sysView1F() const { return sysView1F_; }
    pf::Rect sysView2F() const { return sysView2F_; }
    pf::Rect sysView3F() const { return sysView3F_; }
    double cellHeight() const { return cellHeight_; }

private:
    FeedBackModel model_;
    double screenWidth_;
    pf::Rect userImageViewF_, userBackImageViewF_, userView1F_, userView2F_, userView3F_, userTextLabelF_;
    pf::Rect sysImageViewF_, sysBackImageViewF_, sysView1F_, sysView2F_, sysView3F_, sysTextLabelF_;
    double cellHeight_ = 0;
};
