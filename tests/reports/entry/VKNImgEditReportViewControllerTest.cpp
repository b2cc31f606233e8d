/*
 * Drives the photographed report's editor from the album, the camera and the grid, and follows its
 * pictures to the operator. An album picture is made on a worker, stored as a file with its MD5,
 * and joins the grid on the main loop; a save sends the report first, then uploads in packets the
 * pictures the answer asks for. Tests thus have to let both the main loop and the clock run before
 * they look. pick() stops while the pictures are being made and choose() waits for them.
 */
#include <filesystem>
#include <fstream>

#include "platform/core/OutsideWork.h"
#include "platform/core/UserDefaults.h"
#include "platform/sdk/AlbumPickerController.h"
#include "platform/sdk/CameraAccess.h"
#include "platform/sdk/ImageCropper.h"
#include "platform/sdk/MultiShotCamera.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/components/ProgressHUD.h"
#include "reports/entry/ReportPictureUpload.h"
#include "reports/entry/VKNImgEditReportViewController.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "tests/reports/entry/PhotoReportTestSupport.h"

using namespace pf::test;
using namespace phototest;

namespace {

class PhotoEditorTest : public PhotoTest {
protected:
    std::shared_ptr<VKNImgEditReportViewController> openNew() {
        // Without a report the editor starts empty; the member and the date come from the blank
        // report, given before the screen is shown.
        auto editor = VKNImgEditReportViewController::initWithReport(nullptr);
        auto blank = std::make_shared<PersonPhysicalReportInfo>();
        blank->setPerson(holder);
        blank->setPhysicalDate(std::string("2016-05-21 09:30:00 +0000"));
        editor->setOldReportInfo(blank);
        nav = showOver(std::make_shared<pf::ViewController>(), editor, true);
        drain();
        advance(0.2);
        return editor;
    }

    // The album: the member chooses these items of the library and taps 完成, and the
    // pictures are made.
    void choose(VKNImgEditReportViewController& editor, std::vector<std::size_t> items) {
        pick(editor, std::move(items));
        picturesMade();
    }

    // The member chooses the items and taps 完成; the pictures are still being made.
    void pick(VKNImgEditReportViewController& editor, std::vector<std::size_t> items) {
        ASSERT_TRUE(tap(*editor.albumButton()));
        drain();
        // The picker is shown inside a navigation controller of its own, so it is that
        // controller's top screen that is wanted.
        auto* shown = dynamic_cast<pf::NavigationController*>(presentedController(window()));
        ASSERT_NE(shown, nullptr);
        auto* picker = dynamic_cast<pf::AlbumPickerController*>(shown->topViewController().get());
        ASSERT_NE(picker, nullptr);
        for (std::size_t i : items) ASSERT_TRUE(picker->toggle(i));
        ASSERT_TRUE(picker->finish());
        drain();
    }

    // The main loop runs until the worker has handed the pictures back, and on to the
    // moment they join the grid.
    void picturesMade() {
        // Running the loop until idle brings the results over from the worker; the clock then has
        // to move for them to join the grid.
        ASSERT_TRUE(pf::OutsideWork::runMainLoopUntilIdle());
        advance(0.1);
        drain();
    }

    // Whether any wait spinner over the window still shows (not only the top-most).
    bool hudShown() {
        for (pf::View* v : findAllByClass(window(), "ProgressHUD"))
            if (static_cast<pf::ProgressHUD*>(v)->isShowing()) return true;
        return false;
    }

    // A name is 14 characters followed by a four-digit counter, 18 in all; substr throws if the
    // name is shorter than 14.
    static std::string tail4(const ThumbInfo& t) { return t.name().value_or("").substr(14); }
};

TEST_F(PhotoEditorTest, AlbumPicturesAreNamedWithoutGapsAndAPictureAlreadyInTheReportIsLeftOut) {
    auto editor = openNew();
    const auto red = drawn(pf::Color::rgb(200, 40, 40)), green = drawn(pf::Color::rgb(40, 160, 60));
    pf::PhotoLibrary::shared().addImage(red);
    pf::PhotoLibrary::shared().addImage(green);
    pf::PhotoLibrary::shared().addImage(green);
    choose(*editor, {0});
    ASSERT_EQ(editor->imageArray().size(), 1u);
    EXPECT_EQ(editor->imageArray()[0].name()->size(), 18u);
    EXPECT_EQ(tail4(editor->imageArray()[0]), "0001");
    // Both batches count from 0001, so the first 14 characters have to tell their names apart; a
    // second passes between them.
    advance(1);
    // The red one is in the report already; the two identical green ones both come in.
    choose(*editor, {0, 1, 2});
    const auto& pictures = editor->imageArray();
    ASSERT_EQ(pictures.size(), 3u);
    // The red picture left out uses up no number: the two green ones get 0001 and 0002.
    EXPECT_EQ(tail4(pictures[1]), "0001");
    EXPECT_EQ(tail4(pictures[2]), "0002");
    EXPECT_EQ(pictures[1].imageMD5(), pictures[2].imageMD5());
    EXPECT_NE(pictures[0].imageMD5(), pictures[1].imageMD5());
    EXPECT_EQ(pictures[1].d_upload_type(), 2);
    // The display copy is what is hashed; the unscaled picture is kept beside it.
    EXPECT_EQ(pictures[1].imageMD5(), GetImageMD5::GetImageMD5WithImagePath(*pictures[1].name()));
    auto display = VKNCommonUtil::imageWithFileName(pictures[1].name());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->size(), (pf::Size{479, 639}));  // 1.5 x 568 / 400, one point less
    EXPECT_NE(VKNCommonUtil::imageWithFileName(*pictures[1].name() + "_large_image_name"), nullptr);
    EXPECT_EQ(editor->numLabel()->text(), "3张");
    shoot("photo-editor");
    EXPECT_EQ(presentedController(window()), nullptr);
}

TEST_F(PhotoEditorTest, AlbumPicturesAreMadeOffTheMainThreadAndASaveMeanwhileWaitsForThem) {
    op.onSoap("OperateImageReport", rows("OperateImageReport", ""));
    auto editor = VKNImgEditReportViewController::initWithReport(nullptr);
    auto blank = std::make_shared<PersonPhysicalReportInfo>();
    blank->setPerson(holder);
    blank->setPhysicalDate(std::string("2016-05-21 09:30:00 +0000"));
    editor->setOldReportInfo(blank);
    editor->setType("体检报告");
    nav = showOver(std::make_shared<pf::ViewController>(), editor, true);
    drain();
    advance(0.2);
    pf::PhotoLibrary::shared().addImage(drawn(pf::Color::rgb(200, 40, 40), 1632, 1224));
    pf::PhotoLibrary::shared().addImage(drawn(pf::Color::rgb(40, 160, 60), 1632, 1224));

    // Right after 完成 the picker is gone and the editor waits for the pictures.
    pick(*editor, {0, 1});
    EXPECT_EQ(presentedController(window()), nullptr);
    EXPECT_TRUE(editor->imageArray().empty());
    EXPECT_TRUE(hudShown());
    shoot("photo-editor-making");
    // 保存 now neither refuses the report for want of pictures nor sends it without them.
    ASSERT_TRUE(tap(*editor->rightBarButton()));
    drain();
    // The message is read only if the check fails, and then there is a dialog to read it from.
    EXPECT_FALSE(dialogMessage()) << *dialogMessage();
    EXPECT_TRUE(op.requestsFor("OperateImageReport").empty());

    picturesMade();
    ASSERT_EQ(editor->imageArray().size(), 2u);
    EXPECT_EQ(editor->numLabel()->text(), "2张");
    advance(1);
    EXPECT_FALSE(hudShown());
    const auto sent = op.requestsFor("OperateImageReport");
    // The one tap above is enough: the save it asked for goes out by itself once both pictures
    // have joined.
    ASSERT_EQ(sent.size(), 1u);
    for (const ThumbInfo& picture : editor->imageArray())
        EXPECT_NE(sent[0].bodyText().find(*picture.imageMD5()), std::string::npos);
}

TEST_F(PhotoEditorTest, TheCameraAddsEachSavedCropAndCountsTheShots) {
    auto editor = openNew();
    // This setting is not tied to the editor, so it is switched back before the camera is opened.
    pf::CameraAccess::setHasCamera(false);
    ASSERT_TRUE(tap(*editor->cameraButton()));
    EXPECT_EQ(dialogMessage(), "该设备无摄像头");
    ASSERT_TRUE(tapDialogButton("确定"));
    pf::CameraAccess::setHasCamera(true);

    ASSERT_TRUE(tap(*editor->cameraButton()));
    drain();
    auto* camera = dynamic_cast<pf::MultiShotCamera*>(nav->topViewController().get());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->closeButtonTitle(), "取消");
    // Each shot opens the cropper over the camera, and saving returns to the camera, so the next
    // pass can shoot again.
    for (int shot = 0; shot < 2; ++shot) {
        camera->shoot(drawn(pf::Color::rgb(30, 30, 200)));
        drain();
        auto* cropper = dynamic_cast<pf::ImageCropper*>(nav->topViewController().get());
        ASSERT_NE(cropper, nullptr);
        ASSERT_TRUE(tapButton("保存"));
        advance(1);
    }
    ASSERT_EQ(nav->topViewController().get(), camera);
    EXPECT_EQ(camera->libraryButtonTitle(), "已拍2张");
    EXPECT_EQ(camera->closeButtonTitle(), "完成");
    ASSERT_TRUE(tapButton("完成"));
    drain();
    EXPECT_EQ(nav->topViewController().get(), editor.get());
    // Identical shots both stay: camera pictures are never compared.
    ASSERT_EQ(editor->imageArray().size(), 2u);
    EXPECT_EQ(editor->imageArray()[0].imageMD5(), editor->imageArray()[1].imageMD5());
    EXPECT_TRUE(editor->ischanged());

    // A crop saved while album pictures are still being made joins after them.
    pf::PhotoLibrary::shared().addImage(drawn(pf::Color::rgb(200, 40, 40)));
    // pick() is used and not choose(), so the album picture is still in the making when the camera
    // opens.
    pick(*editor, {0});
    ASSERT_TRUE(tap(*editor->cameraButton()));
    drain();
    // The earlier camera screen was closed, so its pointer must not be used again; this is the new
    // one.
    camera = dynamic_cast<pf::MultiShotCamera*>(nav->topViewController().get());
    ASSERT_NE(camera, nullptr);
    camera->shoot(drawn(pf::Color::rgb(30, 200, 30)));
    drain();
    ASSERT_TRUE(tapButton("保存"));
    picturesMade();
    picturesMade();
    // Two shots from before, the album picture and the new crop make four, with the crop last at
    // index 3.
    ASSERT_EQ(editor->imageArray().size(), 4u);
    EXPECT_EQ(editor->imageArray()[3].imageMD5(), GetImageMD5::GetImageMD5WithImagePath(*editor->imageArray()[3].name()));
}

TEST_F(PhotoEditorTest, DeletingAsksFirstAndNeverOpensTheViewer) {
    // The local name hides the function of the same name even in its own initialiser, hence the
    // phototest:: in front.
    auto stored = report({phototest::stored("p1", pf::Color::rgb(200, 0, 0)), phototest::stored("p2", pf::Color::rgb(0, 200, 0))});
    auto editor = VKNImgEditReportViewController::initWithReport(stored);
    nav = showOver(std::make_shared<pf::ViewController>(), editor, true);
    drain();
    advance(0.2);
    ASSERT_EQ(editor->imageArray().size(), 2u);
    ASSERT_TRUE(tap(*cell(*editor->gridView(), 0)->deleteBtn()));
    EXPECT_EQ(dialogMessage(), "你确定要删除这张图片吗?");
    ASSERT_TRUE(tapDialogButton("删除"));
    advance(0.5);
    ASSERT_EQ(editor->imageArray().size(), 1u);
    EXPECT_EQ(editor->imageArray()[0].name(), "p2");
    // The button lies on a cell that opens the viewer when tapped, so this shows that its tap did
    // not reach the cell too.
    EXPECT_EQ(nav->topViewController().get(), editor.get());
    // A plain tap opens the viewer on the picture.
    ASSERT_TRUE(tap(*cell(*editor->gridView(), 0)));
    advance(0.2);
    drain();
    EXPECT_EQ(nav->topViewController()->className(), "FolioViewController");
}

TEST_F(PhotoEditorTest, ReorderingAloneLeavesWithoutAskingButAnAddedPictureAsks) {
    auto stored = report({phototest::stored("p1", pf::Color::rgb(200, 0, 0)), phototest::stored("p2", pf::Color::rgb(0, 200, 0))});
    auto editor = VKNImgEditReportViewController::initWithReport(stored);
    nav = showOver(std::make_shared<pf::ViewController>(), editor, true);
    drain();
    advance(0.2);
    carry(*editor->gridView(), 0, 1);
    ASSERT_EQ(editor->imageArray()[0].name(), "p2");
    EXPECT_FALSE(editor->ischanged());
    ASSERT_TRUE(tap(*editor->leftBarButton()));
    drain();
    EXPECT_FALSE(dialogMessage() || dialogTitle());
    EXPECT_NE(nav->topViewController().get(), editor.get());

    // A picture still being made counts as added.
    auto again = openNew();
    pf::PhotoLibrary::shared().addImage(drawn(pf::Color::rgb(10, 10, 10)));
    pick(*again, {0});
    ASSERT_TRUE(tap(*again->leftBarButton()));
    drain();
    EXPECT_EQ(dialogTitle(), "您有数据未保存");
    ASSERT_TRUE(tapDialogButton("不保存"));
    drain();
    EXPECT_NE(nav->topViewController().get(), again.get());
    // The work on the pictures does not keep the closed editor; what it makes goes nowhere.
    const std::weak_ptr<VKNImgEditReportViewController> closed = again;
    again.reset();
    picturesMade();
    advance(1);
    EXPECT_TRUE(closed.expired());
}

// Writes a file of that size under the name and makes it a picture of the report.
ThumbInfo fileOf(const std::string& name, std::size_t size, const std::string& md5) {
    std::filesystem::create_directories(VKNCommonUtil::imageFolder());
    std::ofstream(VKNCommonUtil::pathFileWithFileName(name), std::ios::binary) << std::string(size, 'x');
    ThumbInfo t;
    t.setName(name);
    // The MD5 is the one passed in, not that of the bytes written, so a test can tell its pictures
    // apart by a repeated letter.
    t.setImageMD5(md5);
    t.setD_upload_type(2);
    return t;
}

TEST_F(PhotoEditorTest, TheWantedPicturesGoInCpyPacketsAndTheirAnswersReachTheReportScreen) {
    // report() copies the id from the member, so it has to be set first.
    holder->setPersonId(std::string("C12"));
    const std::string md5a(32, 'a'), md5b(32, 'b'), md5c(32, 'c'), md5d(32, 'd');
    // 16777216 is 01000000 in hex, too long for a field of six digits, so the second picture shows
    // how the size is cut.
    auto stored = report({fileOf("f1", 200000, md5a), fileOf("f2", 16777216, md5b), fileOf("f3", 10, md5c),
                          fileOf("f4", 10, md5d)});
    std::remove(VKNCommonUtil::pathFileWithFileName("f3").c_str());  // unreadable: stays waiting
    auto screen = VKNImgReportViewController::initWithReport(stored);
    screen->setType("体检报告");
    nav = showOver(std::make_shared<pf::ViewController>(), screen, true);
    drain();
    advance(1);
    // The answer decides what is uploaded: Y asks for a picture and N does not. The third is asked
    // for as well, but its file is gone, so nothing is sent for it.
    op.onSoap("OperateImageReport",
              rows("OperateImageReport", pictureRow(md5a, "Y", 0, "", server.url("up/a")) + pictureRow(md5b, "Y", 1, "", server.url("up/b")) +
                                             pictureRow(md5c, "Y", 2, "", server.url("up/c")) + pictureRow(md5d, "N", 3, "", server.url("up/d"))));
    op.onJson("up/a", [](const RecordedRequest&) { return OperatorStub::Reply{"SAV 1"}; });
    op.onJson("up/b", [](const RecordedRequest&) { return OperatorStub::Reply{"ERR"}; });
    ASSERT_TRUE(tap(*screen->rightBarButton()));  // 编辑
    drain();
    advance(0.5);
    auto* editor = dynamic_cast<VKNImgEditReportViewController*>(nav->topViewController().get());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(tap(*editor->rightBarButton()));  // 保存
    drain();
    ASSERT_EQ(op.requestsFor("OperateImageReport").size(), 1u) << dialogMessage().value_or("") << lastToast();
    ASSERT_TRUE(waitFor([&] { return op.requestsFor("up/a").size() == 1 && op.requestsFor("up/b").size() == 1; }));
    advance(0.1);
    EXPECT_TRUE(op.requestsFor("up/c").empty());
    EXPECT_TRUE(op.requestsFor("up/d").empty());

    const std::string packet = op.requestsFor("up/a")[0].bodyText();
    // The sizes are in hex: 200000 is 30d40, written with eight digits and then with six. After
    // the MD5 come the six digits again, the account and the report number. The member and the
    // file type are padded on the left to 20 characters, 17 + 3 and 15 + 5, and K1 is the code
    // from the first row of the answer.
    const std::string head = "CPY" "0001" "0000" "00030d40" "030d40" + md5a + "030d40" + std::string(entrytest::kAccount) +
                             "VM2016052101" + std::string(17, ' ') + "C12" + std::string(15, ' ') + ".jpeg" + "K1";
    EXPECT_EQ(op.requestsFor("up/a")[0].method, "POST");
    ASSERT_EQ(packet.size(), head.size() + 200000);
    EXPECT_EQ(packet.substr(0, head.size()), head);
    EXPECT_EQ(packet.substr(head.size()), std::string(200000, 'x'));
    // 25 characters of marker, counts and sizes (3 + 4 + 4 + 8 + 6), then 32 of MD5 and 6 of size.
    // Eight digits hold 01000000 in full, while the six-digit fields keep the last six, all zeros.
    const std::string big = op.requestsFor("up/b")[0].bodyText().substr(0, 25 + 32 + 6);
    EXPECT_EQ(big, "CPY" "0001" "0000" "01000000" "000000" + md5b + "000000");

    // Each answer reaches the screen that opened the editor and the user defaults.
    ASSERT_TRUE(waitFor([&] {
        // The answers are handled on the main loop, which has to be drained here; both keys are
        // the picture's MD5 followed by the report number.
        drain();
        return pf::UserDefaults::standard().stringForKey(md5a + "VM2016052101") &&
               pf::UserDefaults::standard().stringForKey(md5b + "VM2016052101");
    }));
    // SAV 1 leaves a 1 under the key, while ERR is kept as it came under the key with
    // responsestring added.
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey(md5a + "VM2016052101"), "1");
    EXPECT_EQ(pf::UserDefaults::standard().stringForKey(md5b + "VM2016052101responsestring"), "ERR");
    ASSERT_GE(screen->imageArray().size(), 2u);
    // The accepted picture moves to 16; the other ends at 2, the value fileOf() gave it.
    EXPECT_EQ(screen->imageArray()[0].d_upload_type(), 16);
    EXPECT_EQ(screen->imageArray()[1].d_upload_type(), 2);
}

TEST(CpyPacketTest, NumbersKeepTheirLastDigitsAndTheMemberIsRightAligned) {
    struct Case {
        std::size_t size;
        const char* fields;  // count, index, size, packet size
    } cases[] = {{200000, "0001" "0000" "00030d40" "030d40"},
                     {1048576, "0001" "0000" "00100000" "100000"},
                     {0, "0001" "0000" "00000000" "000000"}};
    for (const Case& c : cases) {
        const auto packets = ReportPictureUpload::packets(pf::Bytes(c.size, 7), CpyFields{"M", "A", "R", "C12", "K"});
        // Each of these sizes fits one packet, and an empty picture still makes one.
        ASSERT_EQ(packets.size(), 1u);
        const std::string text(packets[0].begin(), packets[0].end());
        // Skips the three letters CPY and takes 4 + 4 + 8 + 6 = 22 characters of numbers.
        EXPECT_EQ(text.substr(3, 22), c.fields) << c.size;
    }
    EXPECT_EQ(ReportPictureUpload::rightAligned("C12", 20), std::string(17, ' ') + "C12");
    // Of 26 characters the first six are dropped, so the end of a long value is what remains.
    EXPECT_EQ(ReportPictureUpload::rightAligned(std::string(25, '9') + "x", 20), std::string(19, '9') + "x");
    // Beyond a packet: the last one carries the rest.
    const auto split = ReportPictureUpload::packets(pf::Bytes(25, 1), CpyFields{}, 10);
    ASSERT_EQ(split.size(), 3u);
    // 25 bytes at 10 to a packet make 10, 10 and 5. The last packet is number 2 of 3, counted from
    // zero, and gives the whole size, 19 in hex, beside its own 5 bytes.
    EXPECT_EQ(std::string(split[2].begin(), split[2].begin() + 25), "CPY" "0003" "0002" "00000019" "000005");
}

}  // namespace
