#pragma once
// The rows of a picture-text consultation made from message dictionaries and from the
// elements of a history reply. A timeline keeps the time of the last row that showed its
// time label: a row shows one when there is none, or when more than two minutes lie
// between them. A history page (newest first) goes on top of the rows shown, each element
// above the one before, so that the page's last element is the topmost row and always
// shows its time.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consultation/DoctorCalls.h"
#include "consultation/QRBMessageFrame.h"
#include "platform/core/Date.h"
#include "platform/core/Value.h"

namespace consult_rows {

struct Timeline {
    double width = 0;  // of the screen
    // The moment of the last row that showed its time label: absent before there is one,
    // present but empty when that row's time could not be read.
    std::optional<std::optional<pf::Date>> previous;
};

using Rows = std::vector<std::shared_ptr<QRBMessageFrame>>;
// The pictures of a history page by address, fetched before its rows are made.
using Pictures = std::map<std::string, std::shared_ptr<pf::Image>>;

// A row from a message dictionary (the picture of a picture message handed over as an
// image). A row without a readable time shows no label.
std::shared_ptr<QRBMessageFrame> build(Timeline& timeline, const pf::Dict& d, std::shared_ptr<pf::Image> picture = nullptr,
                                       bool advancesTime = true);
// A row from a history element: YHLB the side, HFWT the text (or the picture's address
// when HFLB is 0: its picture from pictures, "photo_default.png" when it has none), HFSJ
// "/Date(ms)/" the time.
std::shared_ptr<QRBMessageFrame> fromHistory(Timeline& timeline, const doctor_calls::HistoryMessage& element,
                                             const Pictures& pictures = {});
// The addresses of the pictures among a page's elements (none empty), in order.
std::vector<std::string> pictureAddresses(const std::vector<doctor_calls::HistoryMessage>& elements);
// A page's elements on top of the rows; eachNumber hears every element's ZXBH in order.
void insertPage(Timeline& timeline, Rows& rows, const std::vector<doctor_calls::HistoryMessage>& elements,
                const std::function<void(const std::string& ZXBH)>& eachNumber = {},
                const Pictures& pictures = {});
// "/Date(1450000000000)/": the ten digits after the first six characters as the local
// "yyyy-MM-dd HH:mm:ss"; nothing for a shorter or unreadable text.
std::optional<std::string> historyTime(const std::string& HFSJ);
// The same ten digits as the moment they count (seconds since 1970).
std::optional<pf::Date> historyMoment(const std::string& HFSJ);

}  // namespace consult_rows
