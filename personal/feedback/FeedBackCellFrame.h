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

    // In the row's coordinates (the reply's empty without a reply).
    pf::Rect userImageViewF() const;
    pf::Rect userBackImageViewF() const;
    pf::Rect userTextLabelF() const;
    pf::Rect sysImageViewF() const;
    pf::Rect sysBackImageViewF() const;
    pf::Rect sysTextLabelF() const;
    // In the coordinates of their bubble: top, middle and bottom slice.
    pf::Rect userView1F() const;
    pf::Rect userView2F() const;
    pf::Rect userView3F() const;
    pf::Rect sysView1F() const;
    pf::Rect sysView2F() const;
    pf::Rect sysView3F() const;
    double cellHeight() const { return cellHeight_; }

private:
    // The top of the reply's row: below the member's bubble.
    double replyTop() const;

    // The height first, beside the record's number at the head of the model: a list taking in
    // a page of rows it has not read yet reads both (the row's key and its height) in one place.
    double cellHeight_ = 0;
    FeedBackModel model_;
    double screenWidth_;
    // The texts' sizes as measured: the rectangles are made from them when asked, so that a
    // row a long conversation holds by the thousand stays small.
    pf::Size member_, reply_;
    bool replied_ = false;
};
