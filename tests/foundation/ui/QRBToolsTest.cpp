/*
 * Pins down a set of stateless helpers: phone number check, date formats, picture scaling, version
 * tag, table separators, picture loading and address book access. Several results depend on
 * process-wide settings such as the time zone, the bundle version, the system version and the
 * address book status, so the tests set these before calling the helper. Answers that arrive
 * asynchronously are collected by callbacks and checked after waitFor or drain has let the main
 * queue run. Separator cases compare the views' frames with the pixels actually drawn.
 */
#include "foundation/ui/QRBTools.h"

#include "platform/core/AddressBook.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/gfx/GraphicsContext.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/Window.h"
#include "tests/support/ListDriver.h"
#include "tests/support/LoopbackServer.h"

namespace {

class QRBToolsTest : public pf::test::AppTest {
protected:
    // The time zone and bundle version are global, so a value left behind would leak into later
    // tests. Both are put back before the base fixture takes itself down.
    void TearDown() override {
        pf::TimeZone::resetForTesting();
        pf::Bundle::resetForTesting();
        AppTest::TearDown();
    }
};

// Accepted are exactly eleven digits starting with 13, 15, 17 or 18. The whole text has to match:
// the last case ends in a newline, which a pattern anchored only with $ may let through in some
// regex engines.
TEST_F(QRBToolsTest, PhoneNumberCheck) {
    const std::pair<const char*, bool> cases[] = {
        {"13800138000", true},  {"15912345678", true}, {"18612345678", true}, {"17012345678", true},
        {"12812345678", false}, {"19812345678", false}, {"1381234567", false}, {"138123456789", false},
        {"138 12345678", false}, {"+8613812345678", false}, {"", false}, {"1381234567a", false},
        {"13812345678\n", false},
    };
    for (auto [text, ok] : cases) EXPECT_EQ(QRBTools::checkPhoneNumber(text), ok) << text;
}

TEST_F(QRBToolsTest, ServerTimesAreWrittenInShanghaiAndReadInTheDeviceZone) {
    const pf::Date moment(pf::test::kTestNow);  // 10:00 in Shanghai
    EXPECT_EQ(QRBTools::changeChineseDateWithDate("2016-06-15T10:00:00"), moment);
    EXPECT_EQ(QRBTools::changeChineseDateWithDate("2016-06-15 10:00:00"), std::nullopt);
    EXPECT_EQ(QRBTools::changeChineseDateWithDate("2016-06-15T10:00:00.5"), std::nullopt);
    EXPECT_EQ(QRBTools::changeChineseDateWithDate(std::nullopt), std::nullopt);
    EXPECT_EQ(QRBTools::setNomalDate()->stringFromDate(moment), "2016-06-15 10:00");
    EXPECT_EQ(QRBTools::setSecendDate()->stringFromDate(moment), "2016-06-15 10:00:00");

    // With the device on UTC the two directions part ways: the server format still writes
    // Shanghai's 10:00, while the display format follows the device and shows 02:00.
    ASSERT_TRUE(pf::TimeZone::setDefault("UTC"));
    const std::string written = QRBTools::setDateFormatter()->stringFromDate(moment);
    EXPECT_EQ(written, "2016-06-15T10:00:00");
    EXPECT_EQ(QRBTools::setSecendDate()->stringFromDate(moment), "2016-06-15 02:00:00");
    // Reading takes the text as device time, so 10:00 becomes 10:00 UTC, eight hours after the
    // moment that was written. A round trip gives back the same moment only while the device
    // shares Shanghai's offset.
    EXPECT_EQ(QRBTools::changeChineseDateWithDate(written), moment.dateByAddingTimeInterval(8 * 3600));
}

TEST_F(QRBToolsTest, ScaleStretchesThePicture) {
    pf::ImageContext ctx({200, 100}, false, 1.0);
    ctx.context().setFillColor(pf::Color::rgb(255, 0, 0));
    ctx.context().fillRect({{0, 0}, {200, 100}});
    ctx.context().setFillColor(pf::Color::rgb(0, 255, 0));
    ctx.context().fillRect({{0, 0}, {50, 100}});
    // The target ignores the 2:1 shape: width shrinks by 4 and height by 2. Keeping the
    // proportions would give a picture of 50 by 25, and centred in the square it would leave rows
    // 1 and 48 uncovered, which is why those two rows are sampled.
    auto out = QRBTools::scaleImage(ctx.image(), {50, 50});
    ASSERT_TRUE(out);
    EXPECT_EQ(out->pixelWidth(), 50);
    EXPECT_EQ(out->pixelHeight(), 50);
    // Squeezed horizontally: the green quarter is now 12.5 points wide, over the full height.
    EXPECT_EQ(out->pixelAt(5, 1), pf::Color::rgb(0, 255, 0));
    EXPECT_EQ(out->pixelAt(5, 48), pf::Color::rgb(0, 255, 0));
    EXPECT_EQ(out->pixelAt(20, 25), pf::Color::rgb(255, 0, 0));
}

TEST_F(QRBToolsTest, VersionTag) {
    // Each dot becomes an underscore behind a leading I; a version without dots just gets the I.
    pf::Bundle::setShortVersion("2.3.1");
    EXPECT_EQ(GetVerson::getCurrentVerson(), "I2_3_1");
    pf::Bundle::setShortVersion("3");
    EXPECT_EQ(GetVerson::getCurrentVerson(), "I3");
}

// A list whose rows use the cell helper, as the screens do in their cell factory.
class SeparatorRows : public pf::TableViewDataSource {
public:
    // Has to be set before the table lays out, because cellForRow reads it while building each
    // cell.
    bool zeroCells = false;
    int numberOfRows(pf::TableView&, int) override { return 3; }
    std::shared_ptr<pf::TableViewCell> cellForRow(pf::TableView&, const pf::IndexPath& path) override {
        auto cell = std::make_shared<pf::TableViewCell>();
        cell->textLabel()->setText("row " + std::to_string(path.row));
        if (zeroCells) QRBTools::setSeparatorWithTableViewCell(*cell);
        return cell;
    }
};

class QRBToolsUiTest : public pf::test::UiTest {};

// Where the separator line under a row starts on screen, in points: the first device pixel
// of the row's bottom line that is not white.
double lineStartOnScreen(pf::Image& shot, const pf::TableViewCell& cell) {
    const double scale = shot.scale();
    // The cell's frame is in table coordinates and is used as a screen position, which holds
    // because the table sits at the window's origin and is not scrolled. A row ending at 44 points
    // has its last pixel line at 44 * 2 - 1 = 87 in a 2x picture.
    const int y = int(cell.frame().maxY() * scale) - 1;
    for (int x = 0; x < shot.pixelWidth(); ++x)
        if (shot.pixelAt(x, y).r < 0.9) return x / scale;
    // No row gives a negative start, so a missing line fails the comparison instead of passing as
    // 0.
    return -1;
}

TEST_F(QRBToolsUiTest, SeparatorsRunToTheLeftEdgeFromTheRightSystem) {
    enum How { TableHelper, CellHelper, BothHelpers, InsetOnly };
    struct Case {
        const char* version;
        How how;
        double lineStartsAt, textStartsAt, tableMargin;
    };
    // Two properties are at work: the separator inset, zeroed by the table helper from 7.0, and
    // the layout margins, zeroed by either helper from 8.0. The cell helper changes only its cell,
    // so at 8.0 the line and text start at 0 while the table's own margin stays 15. At 7.1 the
    // table helper moves the line but leaves the text at 15.
    const Case cases[] = {
        {"6.1.3", TableHelper, 15, 15, 15}, {"6.1.3", CellHelper, 15, 15, 15},  // too old: nothing changes
        {"7.0", TableHelper, 0, 15, 15},    {"7.1", TableHelper, 0, 15, 15},    // the inset only, no margins yet
        {"7.1", CellHelper, 15, 15, 15},                                        // cells only from 8.0
        {"8.0", CellHelper, 0, 0, 15},      {"8.1.2", BothHelpers, 0, 0, 0},    {"9.3", TableHelper, 0, 0, 0},
        // From 8.0 the line keeps to the margins: a zero inset alone no longer reaches the edge.
        {"7.1", InsetOnly, 0, 15, 15},      {"8.1.2", InsetOnly, 15, 15, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.version) + " way " + std::to_string(int(c.how)));
        // Comes before the table and its cells are made, so that they and the helpers all see the
        // same system version.
        pf::Device::current().setSystemVersion(c.version);
        // Declared before the table, which is handed its plain address, so it is destroyed after
        // the table's local reference.
        SeparatorRows rows;
        rows.zeroCells = c.how == CellHelper || c.how == BothHelpers;
        auto table = std::make_shared<pf::TableView>(pf::Rect(0, 0, 320, 400));
        if (c.how == TableHelper || c.how == BothHelpers) QRBTools::setSeparatorWithTableView(*table);
        if (c.how == InsetOnly) table->setSeparatorInset({0, 0, 0, 0});
        table->setDataSource(&rows);
        window().addSubview(table);
        // Makes the table ask for its cells now; visibleCells and the snapshot below depend on
        // them.
        table->layoutIfNeeded();
        EXPECT_EQ(table->layoutMargins().left, c.tableMargin);

        auto shot = window().snapshotImage(2);
        auto cells = table->visibleCells();
        ASSERT_EQ(cells.size(), 3u);
        for (auto& cell : cells) {
            EXPECT_EQ(cell->separatorView()->frame().x(), c.lineStartsAt);
            EXPECT_EQ(cell->separatorView()->frame().width(), 320 - c.lineStartsAt);
            EXPECT_EQ(lineStartOnScreen(*shot, *cell), c.lineStartsAt);
            EXPECT_EQ(cell->textLabel()->frame().x(), c.textStartsAt);
        }
        // The window outlives the loop, so the old table must go before the next case draws its
        // own.
        table->removeFromSuperview();
    }
}

std::string pngOf(pf::Size size) {
    // At scale 1 points equal pixels, so a height of 70 here is also the height the loaded picture
    // reports.
    pf::GraphicsContext ctx(size, true, 1);
    ctx.setFillColor(pf::Color::red());
    ctx.fillRect(pf::Rect(0, 0, size.width, size.height));
    auto data = ctx.makeImage()->pngData();
    return std::string(data->begin(), data->end());
}

struct LoadReport {
    bool done = false;
    std::shared_ptr<pf::Image> image;
    pf::HttpError error;
    pf::ImageCacheType cacheType = pf::ImageCacheType::None;
    std::string url;
    // The callback writes into this object through a captured pointer. The report must therefore
    // stay in place until the load has finished, which is why the tests wait for done before it
    // goes out of scope.
    pf::ImageDownloader::Completion completion() {
        return [this](std::shared_ptr<pf::Image> img, const pf::HttpError& err, pf::ImageCacheType type,
                      const std::string& address) {
            done = true, image = std::move(img), error = err, cacheType = type, url = address;
        };
    }
};

TEST_F(QRBToolsTest, WebPictureArrivesInTheViewWithItsHeight) {
    pf::test::LoopbackServer server;
    server.answer("/post/1.png", 200, "image/png", pngOf({30, 70}));
    auto view = std::make_shared<pf::ImageView>(pf::Rect(0, 0, 100, 100));
    LoadReport first;
    QRBTools::imgheight(*view, server.url("post/1.png"), first.completion());
    ASSERT_TRUE(waitFor([&] { return first.done; }));
    ASSERT_TRUE(first.image);
    EXPECT_FALSE(first.error);
    EXPECT_EQ(first.image->size().height, 70);
    EXPECT_EQ(first.cacheType, pf::ImageCacheType::None);
    EXPECT_EQ(first.url, server.url("post/1.png"));
    EXPECT_EQ(view->image(), first.image);

    // The same picture again comes from the memory cache at once, without a request.
    auto other = std::make_shared<pf::ImageView>();
    LoadReport second;
    QRBTools::imgheight(*other, server.url("post/1.png"), second.completion());
    // Checked without waiting: a memory hit has to call back before imgheight returns.
    EXPECT_TRUE(second.done);
    EXPECT_EQ(second.cacheType, pf::ImageCacheType::Memory);
    EXPECT_EQ(server.requestCount(), 1u);

    // A missing picture reports the failure and leaves the view empty.
    auto empty = std::make_shared<pf::ImageView>();
    LoadReport failed;
    QRBTools::imgheight(*empty, server.url("post/missing.png"), failed.completion());
    ASSERT_TRUE(waitFor([&] { return failed.done; }));
    EXPECT_TRUE(failed.error);
    EXPECT_FALSE(failed.image);
    EXPECT_FALSE(empty->image());

    // No address: the downloader's failure, without a request.
    LoadReport none;
    QRBTools::imgheight(*empty, "", none.completion());
    EXPECT_TRUE(none.done);
    EXPECT_EQ(none.error.code, pf::HttpErrorCode::BadURL);
    // One request for the first picture and one for the missing one; the cache hit and the empty
    // address add none.
    EXPECT_EQ(server.requestCount(), 2u);
}

TEST_F(QRBToolsTest, AddressBookAccess) {
    using Status = pf::AddressBookAuthorizationStatus;
    struct Case {
        Status before;
        bool promptGrants;
        std::optional<bool> answerNow, answerLater;
        Status after;
        int prompts;
    };
    // Each case expects exactly one answer: at once when access is already granted, otherwise only
    // after the main queue runs. Only NotDetermined prompts. In the other rows promptGrants is set
    // against the expected answer, so a helper that consulted the prompt would be caught.
    const Case cases[] = {
        {Status::Authorized, false, true, std::nullopt, Status::Authorized, 0},
        {Status::NotDetermined, true, std::nullopt, true, Status::Authorized, 1},
        {Status::NotDetermined, false, std::nullopt, false, Status::Denied, 1},
        {Status::Denied, true, std::nullopt, false, Status::Denied, 0},
        {Status::Restricted, true, std::nullopt, false, Status::Restricted, 0},
    };
    for (const auto& c : cases) {
        // Clears the previous case's prompt count, and so has to come before this case's status
        // and answer are set.
        pf::AddressBook::resetForTesting();
        pf::AddressBook::setAuthorizationStatusForTesting(c.before);
        pf::AddressBook::setPromptAnswerForTesting(c.promptGrants);
        std::vector<bool> answers;
        QRBTools::CheckAddressBookAuthorization([&](bool granted) { answers.push_back(granted); });
        EXPECT_EQ(answers, c.answerNow ? std::vector<bool>{*c.answerNow} : std::vector<bool>{})
            << "before the main queue runs, status " << int(c.before);
        drain();
        // The full list is compared after draining, so a second answer to an already granted
        // request would show up too.
        std::vector<bool> expected;
        if (c.answerNow) expected.push_back(*c.answerNow);
        if (c.answerLater) expected.push_back(*c.answerLater);
        EXPECT_EQ(answers, expected) << int(c.before);
        EXPECT_EQ(pf::AddressBook::authorizationStatus(), c.after) << int(c.before);
        EXPECT_EQ(pf::AddressBook::promptCountForTesting(), c.prompts) << int(c.before);
    }
}

TEST_F(QRBToolsTest, AddressBookErrorIsLoggedAndNotAnswered) {
    // The prompt is set to grant and to fail at once, and the error wins: the callback is not
    // called and the status stays undetermined. A caller therefore can't count on being answered.
    pf::AddressBook::setPromptAnswerForTesting(true, pf::AddressBookError{7, "prompt failed"});
    bool called = false;
    pf::Log::startCapture();
    QRBTools::CheckAddressBookAuthorization([&](bool) { called = true; });
    drain();
    auto lines = pf::Log::stopCapture();
    EXPECT_FALSE(called);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Error: prompt failed"), lines.end());
    EXPECT_EQ(pf::AddressBook::authorizationStatus(), pf::AddressBookAuthorizationStatus::NotDetermined);
}

TEST_F(QRBToolsTest, PeopleAreReadableOnlyOnceAccessIsGranted) {
    const pf::AddressBookPerson mother{1, "丽", "王", {"13800138000"}};
    pf::AddressBook::setPeopleForTesting({mother});
    // Made before access is granted and kept, to show that an open book picks up the grant without
    // being created again.
    auto book = pf::AddressBook::create();
    EXPECT_TRUE(book->allPeople().empty());
    // No prompt answer is set here, so the test relies on the default being a grant.
    QRBTools::CheckAddressBookAuthorization([](bool) {});
    drain();
    ASSERT_EQ(book->allPeople().size(), 1u);
    EXPECT_EQ(book->allPeople()[0], mother);
    // The composite name puts the third field, 王, ahead of the second, 丽.
    EXPECT_EQ(book->allPeople()[0].compositeName(), "王丽");
}

}  // namespace
