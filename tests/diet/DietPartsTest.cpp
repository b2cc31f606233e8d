// The diet reply walk, the list rows' marks, the class row and labels, and the meal badge.
#include <functional>
#include <optional>

#include "diet/DietCalls.h"
#include "diet/DietCells.h"
#include "diet/DietReply.h"
#include "diet/DietTiles.h"
#include "services/SoapReply.h"
#include "tests/diet/DietTestSupport.h"

using namespace diettest;
using diet::DietReply;

namespace {

// The reply walk takes raw bytes; the string's UTF-8 is copied over unchanged.
pf::Bytes bytes(const std::string& s) { return pf::Bytes(s.begin(), s.end()); }

// A list holding plain text, or a record holding plain text, counts as no record rather than as a
// record with empty fields. An absent list reads the same as an empty one.
TEST(DietReplyTest, AListElementGivesItsRecordsInReplyOrderOneAsAListOfOneOthersNone) {
    const struct {
        const char* inner;
        std::vector<std::string> names;
    } cases[] = {
        {"<SWXXList><YYCF_SWXX><MC>甲</MC></YYCF_SWXX><YYCF_SWXX><MC>乙</MC></YYCF_SWXX></SWXXList>", {"甲", "乙"}},
        {"<SWXXList><YYCF_SWXX><MC>甲</MC></YYCF_SWXX></SWXXList>", {"甲"}},
        {"<SWXXList></SWXXList>", {}},
        {"<SWXXList>文字</SWXXList>", {}},
        {"<SWXXList><YYCF_SWXX>文字</YYCF_SWXX></SWXXList>", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        for (const auto& r : DietReply::records(bytes(soapReply("GetSWXXList", c.inner)), "GetSWXXList", "SWXXList",
                                                "YYCF_SWXX"))
            names.push_back(DietReply::text(r, "MC"));
        EXPECT_EQ(names, c.names) << c.inner;
    }
    // An unreadable reply gives an empty list here too, so records alone cannot tell a failure
    // from nothing found. The calls tested further down do make that difference.
    EXPECT_TRUE(DietReply::records(bytes("not xml"), "GetSWXXList", "SWXXList", "YYCF_SWXX").empty());
}

// A day's meals as the record page takes them: a meal's foods held one or several, its code
// read by the leading integer of its text (the day lists the meal "加餐" as " 4 " at times).
TEST(DietReplyTest, AMealsCodeAndFoodsReadAsTheDayListsThem) {
    // Blanks around the number and text after it are ignored, so " 4 " reads as 4 and "3餐" as 3,
    // while a meal without CB has code 0.
    const struct {
        const char* meal;
        long long code;
        std::vector<std::string> foods;
    } cases[] = {
        {"<CB>2</CB><SWXXList><YYCF_SWXX><MC>甲</MC></YYCF_SWXX></SWXXList>", 2, {"甲"}},
        {"<CB> 4 </CB><SWXXList><YYCF_SWXX><MC>甲</MC></YYCF_SWXX><YYCF_SWXX><MC>乙</MC></YYCF_SWXX></SWXXList>", 4,
         {"甲", "乙"}},
        {"<CB>3餐</CB><SWXXList>文字</SWXXList>", 3, {}},
        {"<SWXXList></SWXXList>", 0, {}},
    };
    for (const auto& c : cases) {
        // Each meal is wrapped as the single record of a day, so fillList also has to turn one
        // lone record into a list of one.
        const auto result = DietReply::result(
            bytes(soapReply("GetSYJLList", std::string("<SYJLList><YYCF_SYJL>") + c.meal + "</YYCF_SYJL></SYJLList>")),
            "GetSYJLList");
        ASSERT_TRUE(result) << c.meal;
        const auto meals = KeyValueFiller::fillList<diet::Meal>(*result->get("SYJLList")->get("YYCF_SYJL"));
        ASSERT_EQ(meals.size(), 1u) << c.meal;
        EXPECT_EQ(meals[0].code(), c.code) << c.meal;
        std::vector<std::string> names;
        for (const diet::Food& food : meals[0].SWXXList.rows) names.push_back(food.MC);
        EXPECT_EQ(names, c.foods) << c.meal;
    }
}

// The two functions differ in what is left of a mark. The cell's version puts one blank for "<br>"
// and takes in one blank that follows, so "a<br>  b" keeps two blanks. withoutBr only deletes the
// mark, so "a<br>b" becomes "ab" and blanks already in the text stay.
TEST(DietReplyTest, LineBreakMarksBecomeOneBlankOrNothing) {
    const struct {
        const char* text;
        const char* blank;
        const char* removed;
    } cases[] = {
        {"a<br> b", "a b", "a b"},
        {"a<br>b", "a b", "ab"},
        {"a<br>  b", "a  b", "a  b"},
        {"<br><br>", "  ", ""},
        {"无标记", "无标记", "无标记"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchResultTableViewCell::changeBrStringWithString(std::string(c.text)), c.blank) << c.text;
        EXPECT_EQ(DietReply::withoutBr(c.text), c.removed) << c.text;
    }
    // An absent text stays absent and does not become an empty one.
    EXPECT_EQ(SearchResultTableViewCell::changeBrStringWithString(std::nullopt), std::nullopt);
}

// The tests from here on need the stubbed service or a window, which the plain reply tests above
// do without.
class DietPartsTest : public DietTest {};

// The diet lists carry no verdict: a result of the method is the list whatever status it
// carries (an empty or absent list is nothing found); only a reply without the method's
// result fails, and a failure says no words of the reply.
TEST_F(DietPartsTest, AListIsTheMethodsResultWhateverItsStatusSays) {
    const std::string rows = "<SWXXList>" + food("S1", "甲") + "</SWXXList>";
    const struct {
        const char* name;
        std::string inner;  // the result's content; "!" + a body for a whole reply of its own
        bool ok;
        std::vector<std::string> names;
    } cases[] = {
        {"success with rows", statusBlock(0, "成功") + rows, true, {"甲"}},
        {"rows without a status", rows, true, {"甲"}},
        {"a refusing status with rows", statusBlock(1, "服务维护中") + rows, true, {"甲"}},
        {"a refusing status alone", statusBlock(1, "服务维护中"), true, {}},
        {"words without a verdict", "<Status><ReturnMsg>成功</ReturnMsg></Status>", true, {}},
        {"an empty list", "<SWXXList></SWXXList>", true, {}},
        {"an empty result", "", true, {}},
        {"not XML", "!<html><body>网关错误</body></html>", false, {}},
        {"cut off", "!<soap:Envelope><soap:Body><GetSWXXListResponse>", false, {}},
        {"a fault", "!<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><soap:Fault/>"
                    "</soap:Body></soap:Envelope>", false, {}},
    };
    // Both calls hand back a list of foods, so one table of replies can be run through each of
    // them.
    struct Call {
        const char* method;
        std::function<void(ServiceCallback<std::vector<diet::Food>>)> send;
    };
    const Call calls[] = {
        {"GetSWXXList", [](auto done) { diet::calls::foods("{}", false, std::move(done)); }},
        {"GetSCSWXXList", [](auto done) { diet::calls::collectedFoods("{}", std::move(done)); }},
    };
    for (const Call& call : calls) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(call.method) + ": " + c.name);
            // Only a "!" at the very start marks a whole body, which is sent without it. Other
            // cases are wrapped in a result named after the method being called, since a result of
            // another name would not count as this call's.
            std::string body = c.inner.rfind('!', 0) == 0 ? c.inner.substr(1) : soapReply(call.method, c.inner);
            op.onSoap(call.method, body);
            // Made anew for each case, so an answer to the previous case cannot satisfy the wait.
            std::optional<ServiceResult<std::vector<diet::Food>>> got;
            call.send([&](ServiceResult<std::vector<diet::Food>> r) { got = std::move(r); });
            ASSERT_TRUE(waitFor([&] { return got.has_value(); }));
            EXPECT_EQ(got->ok(), c.ok);
            // A failed call has no list to read, so the case ends here once it is clear that no
            // words of the reply came along as a refusal.
            if (!c.ok) {
                EXPECT_EQ(got->refusalMessage(), std::nullopt);
                continue;
            }
            std::vector<std::string> names;
            for (const diet::Food& f : *got->value()) names.push_back(f.MC);
            EXPECT_EQ(names, c.names);
        }
    }
}

// The cell is filled twice, as a table does when it reuses a row. The label built from a class
// keeps the class code and reads the count from its text, "0" giving the number 0.
TEST_F(DietPartsTest, AResultRowShowsNameAndEfficacyAndAClassLabelKeepsItsCount) {
    SearchResultTableViewCell cell(pf::TableViewCellStyle::Default, "FOODTABLEVIEWCELL");
    cell.setFrame(pf::Rect(0, 0, 320, 60));
    cell.loadDataToCellWithDict(
        KeyValueFiller::fill<diet::Food>(pf::Value(pf::Dict{{"MC", pf::Value("山药")}, {"GX", pf::Value("健脾<br> 补肺")}})));
    cell.layoutIfNeeded();
    EXPECT_EQ(cell.nameLabel()->text(), "山药");
    EXPECT_EQ(cell.contentLabel()->text(), "健脾 补肺");
    EXPECT_EQ(cell.titleImageView()->frame(), pf::Rect(0, 0, 70, 60));
    // This food has no GX, so the efficacy of the food before it must be cleared; otherwise a
    // reused row would show another food's text.
    cell.loadDataToCellWithDict(KeyValueFiller::fill<diet::Food>(pf::Value(pf::Dict{{"MC", pf::Value("菠菜")}})));
    EXPECT_EQ(cell.contentLabel()->text(), "");

    auto label = ConcreteLabel::forClass(KeyValueFiller::fill<diet::FoodCategory>(
        pf::Value(pf::Dict{{"FLMC", pf::Value("食材")}, {"FLBH", pf::Value("SC01")}, {"JLS", pf::Value("0")}})));
    EXPECT_EQ(label->text(), "食材");
    EXPECT_EQ(label->FLBH(), "SC01");
    EXPECT_EQ(label->count(), 0);
}

TEST_F(DietPartsTest, ASelectedClassRowIsBlueAndTurnsBlackWhenAnotherIsChosen) {
    // Just one kind, FLDH 1, has classes. The other gets an empty list, so the two rows awaited
    // below can come from this answer alone.
    op.onSoap("GetFLDetailList", [](const RecordedRequest& r) -> std::optional<OperatorStub::Reply> {
        if (elementOf(r, "FLDH") != "1") return OperatorStub::Reply{categories("")};
        return OperatorStub::Reply{categories(category("SP01", "家常菜") + category("SP02", "汤羹"))};
    });
    auto home = openHome(320);
    auto& classes = *home->footSelectView()->page(1).left;
    ASSERT_TRUE(waitFor([&] { return classes.numberOfRowsInSection(0) == 2; }));
    window().layoutIfNeeded();
    // Looks the cell up again at each call, so a check reads the cell the table holds at that
    // moment, even if a selection has replaced it.
    auto row = [&](int i) {
        return dynamic_cast<SPClassTableViewCell*>(classes.cellForRowAtIndexPath(pf::IndexPath::forRow(i, 0)).get());
    };
    EXPECT_TRUE(colorsNear(row(0)->titleLabel()->textColor(), pf::Color::black()));
    ASSERT_TRUE(selectRow(classes, pf::IndexPath::forRow(0, 0)));
    EXPECT_TRUE(colorsNear(row(0)->titleLabel()->textColor(), SPClassTableViewCell::kSelectedTitle));
    ASSERT_TRUE(selectRow(classes, pf::IndexPath::forRow(1, 0)));
    // Choosing the second row must also repaint the first, or two classes would look selected at
    // once.
    EXPECT_TRUE(colorsNear(row(0)->titleLabel()->textColor(), pf::Color::black()));
    EXPECT_TRUE(colorsNear(row(1)->titleLabel()->textColor(), SPClassTableViewCell::kSelectedTitle));
}

// The icon is 20 wide in a badge of 56, so it starts at (56 - 20) / 2 = 18.
TEST_F(DietPartsTest, AMealBadgeCentresItsIconOverItsName) {
    MealView badge;
    badge.setFrame(pf::Rect(0, 0, 56, 70));
    badge.setText("早餐");
    badge.layoutIfNeeded();
    EXPECT_EQ(badge.iconView()->frame(), pf::Rect(18, 20, 20, 20));
    EXPECT_TRUE(findByText(badge, "早餐", false) != nullptr);
}

// The call takes the kind (FLDH) before HYBH, but the body must carry HYBH first, so the order of
// the arguments is not the order sent. The callback sets done whether or not the call succeeded,
// because only the request is examined.
TEST_F(DietPartsTest, AMealIsRecordedWithItsElementsInTheServicesOrder) {
    bool done = false;
    diet::calls::recordMeal("2", "HY1", "SC01", "4", "2016-06-01", [&](ServiceResult<diet::Accepted>) { done = true; });
    ASSERT_TRUE(waitFor([&] { return done; }));
    const std::string body = requests("OperateSYJL").back().bodyText();
    std::size_t at = 0;
    // Each search starts where the previous element was found, so an element that comes too early
    // in the body is not found and fails the test. The closing "<" makes the whole value count:
    // "<CB>4<" would not match a code of 42.
    for (const char* e : {"<HYBH>HY1<", "<FLDH>2<", "<SWBH>SC01<", "<CB>4<", "<SYRQ>2016-06-01<"}) {
        const auto found = body.find(e, at);
        ASSERT_NE(found, std::string::npos) << e;
        at = found;
    }
    // FunName is checked apart from the loop, so its place among the elements is left open.
    EXPECT_EQ(elementOf(requests("OperateSYJL").back(), "FunName"), "DoDudozi");
}

}  // namespace
