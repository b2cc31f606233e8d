// A followed doctor's row of 我的收藏 as the reply gives it: the title of the ZCBH, the fee of
// the service mode and the doctor record made from the row.
#include <gtest/gtest.h>

#include "personal/favourites/CollectMavinView.h"
#include "foundation/KeyValueFiller.h"
#include "personal/favourites/FavouritesCalls.h"
#include "platform/core/Json.h"

namespace {

// Checks the steps that turn a doctor's reply row into what the list displays. Two tables cover
// the title and the fee on their own, each with the values at the edges. A full row then goes
// through KeyValueFiller and doctorFromRow, which has to bring title, fee and the plain fields
// together in one record.
TEST(FollowedDoctorRowTest, TheTitleAndFeeOfAFollowedDoctorFollowItsReplyRow) {
    const struct {
        const char* ZCBH;
        const char* title;
    } titles[] = {{"0", ""}, {"1", "医师"}, {"2", "主治医师"}, {"3", "副主任医师"}, {"4", "主任医师"},
                  {"5", "医师"}, {"-1", "医师"}, {"主任", ""}};
    for (const auto& t : titles) EXPECT_EQ(CollectMavinView::positionName(t.ZCBH), t.title) << t.ZCBH;

    // The three amounts are passed as values and not as numbers, because a reply may carry them as
    // numbers or as strings and both have to be read.
    auto row = [](const char* mode, pf::Value perMinute, pf::Value package, pf::Value minutes) {
        return pf::Value(pf::Dict{{"ZXFWFS", pf::Value(mode)}, {"SFBZ", std::move(perMinute)},
                                  {"QBZXJE", std::move(package)}, {"QBZXBKSC", std::move(minutes)}});
    };
    const struct {
        pf::Value row;
        const char* fee;
    } fees[] = {
        {row("N", pf::Value(3), pf::Value(30), pf::Value(10)), "免费咨询"},
        {row("M", pf::Value(3), pf::Value(0), pf::Value(0)), "免费咨询"},
        {row("F", pf::Value(2), pf::Value(0), pf::Value(0)), "2衡豆/分钟"},
        {row("F", pf::Value("3"), pf::Value("30"), pf::Value("10")), "30衡豆10分钟(超过3衡豆/分钟)"},
        {row("T", pf::Value(3), pf::Value(30), pf::Value(0)), "30衡豆/次"},
    };
    for (const auto& f : fees) EXPECT_EQ(CollectMavinView::sortPrice(KeyValueFiller::fill<favourites::FollowedDoctor>(f.row)), f.fee) << pf::Json::write(f.row);

    // ZCBH and the two counts arrive as numbers here, yet the record holds text: 4 becomes its
    // title, and 97 and 188 become strings.
    const pf::Value reply = pf::Value(pf::Dict{{"YSBH", pf::Value("D4")}, {"YSZP", pf::Value("http://x/p.png")},
                                               {"XM", pf::Value("张丽华")}, {"ZCBH", pf::Value(4)},
                                               {"YYMC", pf::Value("浙江省人民医院")}, {"ZXFWFS", pf::Value("N")},
                                               {"SC", pf::Value("哮喘")}, {"ZXCS", pf::Value(97)}, {"GZRS", pf::Value(188)}});
    auto doctor = CollectMavinView::doctorFromRow(KeyValueFiller::fill<favourites::FollowedDoctor>(reply));
    EXPECT_EQ(doctor->dIdStr(), "D4");
    EXPECT_EQ(doctor->dHeadImgStr(), "http://x/p.png");
    EXPECT_EQ(doctor->dNameStr(), "张丽华");
    EXPECT_EQ(doctor->dpositionStr(), "主任医师");
    EXPECT_EQ(doctor->dMoenyInfoStr(), "免费咨询");
    EXPECT_EQ(doctor->dReferCountStr(), "97");
    EXPECT_EQ(doctor->dFavourCountStr(), "188");
    EXPECT_EQ(doctor->dBeGoodAtStr(), "哮喘");
    EXPECT_EQ(doctor->dAddressStr(), "浙江省人民医院");
}

}  // namespace
