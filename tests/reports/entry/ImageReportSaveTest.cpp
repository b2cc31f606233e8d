/*
 * Tests the saving of photo reports in the shared editor base class, through a small subclass that
 * supplies a filled form and a list of pictures. A save sends the picture checksums with the head
 * data; the reply says which pictures the server still wants, and those go to the upload method,
 * which here records them and sends nothing. A successful save also stores the report and its
 * local row and opens the reading screen. The tests cover a new report, a reply without picture
 * rows, refusals and an edited report.
 */
#include "foundation/ui/VKNCommonUtil.h"
#include "reports/entry/ExpandReportHeadView.h"
#include "reports/entry/VKNEditReportBaseViewController.h"
#include "reports/entry/VKNImgReportViewController.h"
#include "tests/reports/entry/EntryTestSupport.h"

using namespace pf::test;
using namespace entrytest;

namespace {

// A photo report editor as the photo reports build it on the base: its header form and
// the pictures it holds. The pictures the server still wants are kept to be looked at.
class PhotoEditor : public VKNEditReportBaseViewController {
public:
    using VKNEditReportBaseViewController::VKNEditReportBaseViewController;
    // The tests change this list before saving; an empty one stands for a report whose pictures
    // were all removed.
    std::vector<std::string> pictures{"md5-a", "md5-b", "md5-c"};
    // One entry for each upload call, with the member number of that call at the same index in
    // uploadMembers.
    std::vector<std::vector<entry_calls::PictureRow>> uploads;
    std::vector<std::optional<std::string>> uploadMembers;
    // Has to be set before the editor is shown, because buildViews passes it to the form.
    std::shared_ptr<PersonInfo> person;

    // The base runs first, since the form is sized by and added to its content view. The report
    // data is refreshed last, when the form is registered and filled.
    void buildViews() override {
        VKNEditReportBaseViewController::buildViews();
        auto form = ExpandReportHeadView::initWithName("录入");
        form->setFrame(pf::Rect(0, 0, contentView()->bounds().width(), ExpandReportHeadView::kHeight));
        contentView()->addSubview(form);
        setHeaderView(form);
        form->setPerson(person);
        form->setPhysicalDate(VKNCommonUtil::dateYYMMDDWithStringEx(std::string("2016-05-21")));
        form->setType(std::string("体检报告"));
        form->setInsitution(std::string("滨江区人民医院"));
        refreshReportData();
    }
    void doSaveButtionClik() override {
        // The report built here carries just its type and pictures. Number, date and institution
        // are left to the base, which has the header form and the old report.
        auto report = std::make_shared<PersonPhysicalReportInfo>();
        report->setReportType(2);
        auto image = std::make_shared<PhysicalImageInfo>();
        for (const auto& md5 : pictures) {
            ThumbInfo t;
            t.setImageMD5(md5);
            t.setName(md5 + ".jpg");
            image->thumbList().push_back(t);
        }
        report->setImageReport(image);
        // The base saves the report set here, so it must be in place before the base's save is
        // called.
        setEditReportInfo(report);
        VKNEditReportBaseViewController::doSaveButtionClik();
    }
    void uploadImageWithModel(const std::vector<entry_calls::PictureRow>& rows,
                              const std::optional<std::string>& CYBH) override {
        uploads.push_back(rows);
        uploadMembers.push_back(CYBH);
    }
};

// One picture row of a reply. Upload is Y for a picture the server wants sent and N for one it
// does not; number and member can be changed to test which of them the client adopts.
std::string picture(const char* md5, const char* upload, const char* number = "VM2016052101",
                    const char* member = "1234") {
    return std::string("<TJ_TJBG_LR_PZ><TJPH>") + number + "</TJPH><TPLJ>http://127.0.0.1/up</TPLJ><TPMD5>" + md5 +
           "</TPMD5><Upload>" + upload + "</Upload><Code>K1</Code><CYBH>" + member + "</CYBH></TJ_TJBG_LR_PZ>";
}

std::string imageReply(int success, const char* message, const std::string& rows) {
    return soapReply("OperateImageReport", statusBlock(success, message) + "<modelList>" + rows + "</modelList>");
}

class ImageReportSaveTest : public EntryTest {
protected:
    // Without an old report the editor creates a new one, with one it edits. The person is given
    // before showing, as buildViews needs it.
    std::shared_ptr<PhotoEditor> open(std::shared_ptr<PersonPhysicalReportInfo> old = nullptr) {
        auto editor = std::make_shared<PhotoEditor>(std::move(old));
        editor->person = holder;
        showOver(std::make_shared<pf::ViewController>(), editor, true);
        drain();
        return editor;
    }
    // Tells just whether the tap landed; whether the save succeeded is for the test to check.
    bool save(PhotoEditor& editor) {
        const bool tapped = tap(*editor.rightBarButton());
        drain();
        return tapped;
    }
};

TEST_F(ImageReportSaveTest, ANewPhotoReportIsSavedItsWantedPicturesUploadedAndItsReadingOpened) {
    auto editor = open();
    // The three pictures are answered with Y, N and Y, so a correct upload skips the middle one.
    op.onSoap("OperateImageReport",
              imageReply(0, "保存成功", picture("md5-a", "Y") + picture("md5-b", "N") + picture("md5-c", "Y")));
    ASSERT_TRUE(save(*editor));

    const std::string body = op.requestsFor("OperateImageReport").back().bodyText();
    EXPECT_EQ(op.sent("OperateImageReport", "type"), "Add");
    // The report kind comes from the form's type, and the empty SM is still sent as an element.
    EXPECT_NE(body.find("<LB>图片</LB><SM></SM><BGLX>体检报告</BGLX>"), std::string::npos);
    EXPECT_NE(body.find("<TPMD5>md5-c</TPMD5>"), std::string::npos);
    // Exactly the two pictures the server still wants, for the holder's new number.
    ASSERT_EQ(editor->uploads.size(), 1u);
    ASSERT_EQ(editor->uploads[0].size(), 2u);
    EXPECT_EQ(editor->uploads[0][0].TPMD5, "md5-a");
    EXPECT_EQ(editor->uploads[0][1].TPMD5, "md5-c");
    // The member number is taken from the picture rows. The holder starts with 0 and gets it as
    // well, so later requests can use it.
    EXPECT_EQ(editor->uploadMembers[0], "1234");
    EXPECT_EQ(holder->personId(), "1234");

    auto* reading = dynamic_cast<VKNImgReportViewController*>(visibleController(window()));
    ASSERT_NE(reading, nullptr);
    // The editor keeps the reading screen it opened, and that must be the one on view.
    EXPECT_EQ(reading, editor->imageReportVC().get());
    EXPECT_EQ(reading->type(), "体检报告");
    EXPECT_EQ(reading->reportInfo()->reportId(), "VM2016052101");
    auto rows = HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount));
    ASSERT_EQ(rows.size(), 1u);
    // The report had no number before; the one in the reply's rows is used for the reading, the
    // local row and the manager alike.
    EXPECT_EQ(rows[0].BGBH(), "VM2016052101");
    EXPECT_EQ(rows[0].YLZD4(), "图片报告");
    EXPECT_TRUE(PhysicalReportManager::sharedManager().CheckIDExistInPhysicalReportsWithID(
        std::string("VM2016052101"), std::string(kAccount)));
}

TEST_F(ImageReportSaveTest, AReplyWithoutRowsGivesTheNumberOfItsStatusAndUploadsNothing) {
    auto editor = open();
    op.onSoap("OperateImageReport",
              soapReply("OperateImageReport", "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>保存成功</ReturnMsg>"
                                              "<TJPH>VM2016052109</TJPH></Status><modelList></modelList>"));
    ASSERT_TRUE(save(*editor));
    // With no wanted picture the upload method is not called at all, not even with an empty list.
    EXPECT_TRUE(editor->uploads.empty());
    // This reply has no member number, so the holder keeps 0.
    EXPECT_EQ(holder->personId(), "0");
    auto* reading = dynamic_cast<VKNImgReportViewController*>(visibleController(window()));
    ASSERT_NE(reading, nullptr);
    // Without rows the report number is read from the status block instead.
    EXPECT_EQ(reading->reportInfo()->reportId(), "VM2016052109");
}

TEST_F(ImageReportSaveTest, WithoutPicturesOrWithARefusalNothingIsSavedAndTheFormStays) {
    auto editor = open();
    editor->pictures.clear();
    // The picture check comes before the request, so the dialog appears and nothing is sent.
    ASSERT_TRUE(save(*editor));
    EXPECT_EQ(dialogMessage(), "请最少上传或保留一张图片");
    EXPECT_TRUE(op.requestsFor("OperateImageReport").empty());
    // The dialog is closed first, so that the next save tap reaches the button.
    ASSERT_TRUE(tapDialogButton("确定"));
    drain();

    // One picture is enough to pass the check, so the cases below fail on the reply alone.
    editor->pictures = {"md5-a"};
    struct Case {
        std::string reply;
        int status;
        const char* toast;
    } cases[] = {
        {imageReply(-1, "报告已被删除", picture("md5-a", "Y")), 200, "报告已被删除"},
        {soapReply("OperateImageReport", "<Status><ReturnSuccess>5</ReturnSuccess></Status>"), 200, "网络不给力"},
        {"", 500, "网络不给力"},
    };
    for (const auto& c : cases) {
        op.onSoap("OperateImageReport", c.reply, c.status);
        ASSERT_TRUE(save(*editor));
        EXPECT_EQ(lastToast(), c.toast) << c.reply;
        EXPECT_EQ(visibleController(window()), editor.get());
        // The first refusal carries a row with Upload Y, and still nothing may be uploaded: the
        // status decides before the rows are used.
        EXPECT_TRUE(editor->uploads.empty());
        EXPECT_TRUE(HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount)).empty());
    }
}

TEST_F(ImageReportSaveTest, AnEditedPhotoReportKeepsItsNumberAndOneRow) {
    auto old = std::make_shared<PersonPhysicalReportInfo>();
    old->setReportId(std::string("VM2016031503"));
    old->setReportType(2);
    old->setPerson(holder);
    old->setPersonId(holder->personId());
    old->setReportHYBH(std::string(kAccount));
    old->setPhysicalDate(std::string("2016-03-15"));
    // From here on the object given back by the manager is used, so the editor works on the stored
    // report.
    old = PhysicalReportManager::sharedManager().addPhysicalReportInfo(old);
    HRInfo listed;  // the report's row as the report list stored it
    listed.setHYBH(std::string(kAccount));
    listed.setBGBH(old->reportId());
    listed.setYLZD4(std::string("图片报告"));
    listed.setTJRQ(std::string("2016-03-15"));
    // The local row exists before the save, which lets the test tell an updated row from a second
    // one.
    HandleHRSQL::HRSQLUpateWithHRInfo(listed);
    auto editor = open(old);
    // The reply names another report number and member on purpose; an edit has to ignore both.
    op.onSoap("OperateImageReport",
              imageReply(0, "保存成功", picture("md5-b", "Y", "VM-OTHER", "5555")));
    ASSERT_TRUE(save(*editor));

    EXPECT_EQ(op.sent("OperateImageReport", "type"), "Update");
    EXPECT_NE(op.requestsFor("OperateImageReport").back().bodyText().find("<model><TJPH>VM2016031503</TJPH>"),
              std::string::npos);
    EXPECT_EQ(holder->personId(), "0");  // only a new report adopts the server's member number
    auto rows = HReportSql3::hReportSaveSql3().selectAllHReportSql3WithHYBH(std::string(kAccount));
    // Still one row under the old number. A client that took VM-OTHER would have left two.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].BGBH(), "VM2016031503");
    EXPECT_EQ(rows[0].YYMC(), "滨江区人民医院");  // the listed row brought up to date
    // Pictures are uploaded for an edit as for a new report: the one wanted picture and no other.
    ASSERT_EQ(editor->uploads.size(), 1u);
    EXPECT_EQ(editor->uploads[0][0].TPMD5, "md5-b");
    auto* reading = dynamic_cast<VKNImgReportViewController*>(visibleController(window()));
    ASSERT_NE(reading, nullptr);
    EXPECT_EQ(reading->reportInfo()->reportId(), "VM2016031503");
}

}  // namespace
