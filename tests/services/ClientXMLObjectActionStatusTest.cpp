// What the blocking client makes of a reply that does not say success: every operator
// method carries its status, so every action and every read, of one record or of a list,
// succeeds only on its explicit ReturnSuccess 0; only the pay server's rows, which carry
// none, stand on the rows they brought.
#include <functional>

#include "platform/core/Text.h"
#include "services/ClientXMLObject.h"
#include "services/SoapReply.h"
#include "tests/services/ServiceTestSupport.h"

using namespace servicetest;

namespace {

// Each test starts with a stored key, so the operations that obtain their own header values have
// one to work from. The client is reached through one static accessor, so what it holds can carry
// over from one call to the next.
class ActionStatusTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        storeFreshKey("GUID-1");
    }
    static ClientXMLObject& client() { return ClientXMLObject::clientxmlObject(); }
};

// One row of the table below: the service file and the web method name the scripted reply and find
// the recorded request, and send makes the call with fixed sample arguments. The file and method
// must agree with what the called client method sends, or the scripted reply never reaches it.
struct Action {
    const char* file;
    const char* method;
    // The lambdas spell out their reference return type because a deduced one would be a value,
    // and a temporary cannot bind to this non-const reference.
    std::function<pf::Array&(ClientXMLObject&)> send;
};

// Every operation of the client that asks the operator to do something, and the reads of
// a single record, which have no rows to stand on.
std::vector<Action> actions() {
    using C = ClientXMLObject;
    // One dictionary serves the three operations that read their arguments by key. The lambdas
    // capture it by copy, as they do the thumb, because they run after this function has returned.
    const pf::Value doctor(pf::Dict{{"HYBH", "HY1"}, {"YSBH", "YS1"}, {"ZXZSJHM", "138"}, {"CZLX", "1"}});
    ThumbInfo thumb;
    thumb.setImageMD5("M1");
    return {
        {"Authentication.asmx", "Login", [](C& c) -> pf::Array& { return c.LoginWithMobile("138", "V", "R", "T"); }},
        {"Consultant.asmx", "IsRegisterByMobile",
         [](C& c) -> pf::Array& { return c.checkPhoneNumberRegisterGUID("G", "F", "R", "C", "138"); }},
        {"Consultant.asmx", "ConsultantRegV2",
         [](C& c) -> pf::Array& { return c.getNewRegisterWithGUID("G", "F", "R", "C", "李", "138", "pw", "9", "X"); }},
        {"Consultant.asmx", "ConsultantRegV3",
         [](C& c) -> pf::Array& {
             return c.getHealthReportRegisterWithGUID("G", "F", "R", "C", "138", "李", "pw", "TJ", "TM");
         }},
        {"Consultant.asmx", "ResetPassword",
         [](C& c) -> pf::Array& { return c.reSetPassWordWithGUID("G", "F", "R", "C", "138", "pw", "9", "X"); }},
        {"Consultant.asmx", "ConsultantLogin",
         [](C& c) -> pf::Array& { return c.ConsultantLoginWithGUID("G", "F", "R", "C", "138", "pw", "138", "", ""); }},
        {"Consultant.asmx", "GetVerifyCode",
         [](C& c) -> pf::Array& { return c.GetVerifyCodeWithGUID("G", "F", "R", "C", "1", "", "138", ""); }},
        {"Consultant.asmx", "VerifyCode",
         [](C& c) -> pf::Array& { return c.VerifyCodeWithGUID("G", "F", "R", "C", "X", "9"); }},
        {"Consultant.asmx", "UpdateConsultorBaseInfo",
         [](C& c) -> pf::Array& {
             return c.UpdateConsultorBaseInfoWithGUID("G", "F", "R", "C", "HY1", "n", "李", "男", "1980-01-01", "杭州",
                                                      "138", "", "", "pw", "pw2");
         }},
        {"Consultant.asmx", "EvaluationOfDoctor",
         [](C& c) -> pf::Array& {
             return c.EvaluationOfDoctorWithGUID("G", "F", "R", "C", "ZX1", "YS1", "好", "100", "HY1", "1");
         }},
        {"Consultant.asmx", "DoDudozi", [doctor](C& c) -> pf::Array& { return c.DoDudozi(doctor); }},
        {"Consultant.asmx", "MemberConsulte", [doctor](C& c) -> pf::Array& { return c.MemberConsulte(doctor); }},
        {"Consultant.asmx", "GetMemberRegCode",
         [](C& c) -> pf::Array& { return c.GetMemberRegCodeWithGUID("G", "F", "R", "C", "HY1"); }},
        {"Consultant.asmx", "MemberUseRegCode",
         [](C& c) -> pf::Array& { return c.MemberUseRegCodeWithGUID("G", "F", "R", "C", "HY1", "88886666"); }},
        {"Consultant.asmx", "CommitUserFeedback",
         [](C& c) -> pf::Array& { return c.CommitUserFeedbackFromTJBWithGUID("G", "F", "R", "C", "A", "K", "意见"); }},
        {"Consultant.asmx", "FamilyAccountsAdd",
         [](C& c) -> pf::Array& { return c.FamilyAccount__Add__AccountWithGUID("G", "F", "R", "C", "HY1", "139", "pw", "妻"); }},
        {"Consultant.asmx", "FamilyAccountsDel",
         [](C& c) -> pf::Array& { return c.FamilyAccount__Delete__AccountWithGUID("G", "F", "R", "C", "HY1", "HY2"); }},
        {"Consultant.asmx", "FamilyAccountsEdit",
         [](C& c) -> pf::Array& { return c.FamilyAccount__Edit__AccountWithGUID("G", "F", "R", "C", "HY1", "HY2", "妻"); }},
        {"Consultant.asmx", "GetMyAccount", [](C& c) -> pf::Array& { return c.GetMyAccount("HY1"); }},
        {"Doctor.asmx", "UploadPersonPhoto",
         [](C& c) -> pf::Array& { return c.UploadPersonPhotoWithGUID("G", "F", "R", "C", "AAAA", "1", "HY1", "jpg"); }},
        {"Doctor.asmx", "GetDoctorDetailInfo", [doctor](C& c) -> pf::Array& { return c.GetDoctorDetailInfo(doctor); }},
        {"YHJK.ASMX", "DeleteRep",
         [](C& c) -> pf::Array& { return c.deleteHealthReporWithGUID("G", "F", "R", "C", "HY1", "Y1", "B1"); }},
        {"yhjk.asmx", "DeleteReport",
         [](C& c) -> pf::Array& {
             // This method goes to the service file in lower case, while DeleteRep above uses
             // capitals. They are two different web methods, so both rows are needed.
             return c.deleteHealthReport__NewMethod__WithGUID("G", "F", "R", "C", "HY1", "Y1", "B1", "D1");
         }},
        {"YHJK_BGLR.asmx", "OperateMember",
         [](C& c) -> pf::Array& { return c.Personal_AddMember_WithCYBH("1", "李", "HY1", 1, "妻", "1", 1980, "女", "Add"); }},
        {"YHJK_BGLR.asmx", "OperateReport",
         [](C& c) -> pf::Array& {
             // The vector holds 13 values, one for each of the fixed items that a saved report
             // sends.
             return c.Personal_AddReport_WithHYBH("HY1", XmlFragment::element("model", "m"),
                                                  std::vector<C::Text>(13, std::string("1")), 0, "Add", "P1");
         }},
        {"YHJK_BGLR.asmx", "OperateImageReport",
         [thumb](C& c) -> pf::Array& {
             return c.Personal_Add_Image_ReportWithTJPH("P1", std::vector<ThumbInfo>{thumb},
                                                        XmlFragment::element("model", "m"), "Add");
         }},
        {"YHJK_BGLR.asmx", "SetImageReportResults",
         [](C& c) -> pf::Array& { return c.Photo_Set_Indentifation_Content_ImageWithHYBH("HY1", "P1", "M1", "文字"); }},
    };
}

// Records of every list an action's reply may carry: they never stand for its status.
const std::string kRecords =
    "<modelList><TJ_TJBG_LR_XM><TJPH>P1</TJPH></TJ_TJBG_LR_XM><TJ_TJBG_LR_PZ><TJPH>P1</TJPH></TJ_TJBG_LR_PZ>"
    "<GJZModel><GJZ>1</GJZ></GJZModel></modelList><account><ZHYE>0</ZHYE></account>"
    "<DoctorDetail><YSBH>YS1</YSBH></DoctorDetail>";

// Runs every action against every reply, so a method that judged success by its words, its records
// or a returned value would fail under its own name in the trace. The records are of the kinds the
// actions' replies may hold, which makes a missing status as tempting as possible to overlook.
TEST_F(ActionStatusTest, NoActionSucceedsWithoutAnExplicitZero) {
    // The inner text is the content of the method's result element, which soapReply wraps for each
    // action. The status is the HTTP one and stays 200 unless a row sets it.
    struct Reply {
        const char* name;
        std::string inner;
        bool success;
        int status = 200;
    };
    // Only one row expects success. The last row repeats its text exactly under HTTP 500, so the
    // difference in outcome can come only from the HTTP status. The first row has the word for
    // success twice and a ReturnValue, but no ReturnSuccess.
    const std::vector<Reply> replies = {
        {"no status", "<ReturnMsg>成功</ReturnMsg><ReturnValue>V1</ReturnValue><Status><ReturnMsg>成功</ReturnMsg>"
                      "<TJPH>P1</TJPH></Status>" + kRecords + "<HYBH>HY1</HYBH>",
         false},
        {"ReturnSuccess -1 at the result level",
         "<ReturnSuccess>-1</ReturnSuccess><ReturnMsg>失败</ReturnMsg>" + kRecords, false},
        {"an empty result", "", false},
        {"a status word", "<ReturnSuccess>ok</ReturnSuccess><Status><ReturnSuccess>ok</ReturnSuccess></Status>", false},
        // The operator's own success: ReturnSuccess 0 at the result level and in Status.
        {"explicit success",
         "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg><ReturnValue>V1</ReturnValue>"
         "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>",
         true},
        // The same words on a server's error page are no reply.
        {"explicit success under an error status",
         "<ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg><ReturnValue>V1</ReturnValue>"
         "<Status><ReturnSuccess>0</ReturnSuccess><ReturnMsg>成功</ReturnMsg></Status>",
         false, 500},
    };
    for (const Action& action : actions()) {
        for (const Reply& reply : replies) {
            SCOPED_TRACE(std::string(action.method) + ", " + reply.name);
            answerSoap(action.file, action.method, soapReply(action.method, reply.inner), reply.status);
            // Forgets the requests recorded so far but keeps the reply just set, so the count
            // below covers this one call.
            server.clear();
            // Copied, because send returns a reference to an array that the client owns.
            const pf::Array result = action.send(client());
            // Exactly one request means that the call was really sent and that a failed reply was
            // not tried again.
            ASSERT_EQ(requestsTo(action.file).size(), 1u);
            const auto judged = SoapReply::blocking(result);
            EXPECT_EQ(judged.ok(), reply.success);
            if (!reply.success) {
                // Said as a failure: no value of the reply is handed on.
                EXPECT_FALSE(judged.value());
                // A success carries "4" here. The check names no particular failure value, because
                // the failing replies differ in kind: a refusal, an unusable answer, an HTTP
                // error.
                EXPECT_NE(result[0].text("Web_Service_Status"), "4");
            }
        }
        // Stores the key again once an action has been through all the replies, so the next action
        // starts from the same state whatever the failures did to it.
        storeFreshKey("GUID-1");
    }
}

// Uses one list operation to show how the client sorts replies: "4" for an explicit zero, "3" for
// an explicit refusal and "2" when no status can be read. Whether records are present never
// changes that choice.
TEST_F(ActionStatusTest, AListReadIsJudgedByItsStatusNeverByItsRecords) {
    // Here status is the expected Web_Service_Status and records the expected length of MemberList
    // after the client has read the reply.
    struct Case {
        const char* name;
        std::string inner;
        std::optional<std::string> status;
        std::size_t records;
    };
    // Two records, so that a list that was kept (2) is clearly different from one that was dropped
    // (0).
    const std::string two = "<MemberList><HY_JTCY><CYBH>1</CYBH></HY_JTCY><HY_JTCY><CYBH>2</CYBH></HY_JTCY></MemberList>";
    // A refusal keeps its two records although it is not a success, so a caller must look at the
    // status before using the list. Without a status the same two records are dropped.
    const std::vector<Case> cases = {
        // Records without the status their contract carries are no answer: none is kept.
        {"records without a status", two, "2", 0},
        {"records with words and no verdict", "<Status><ReturnMsg>成功</ReturnMsg></Status>" + two, "2", 0},
        {"records with success", pf::test::statusBlock(0, "成功") + two, "4", 2},
        {"records with a refusal", pf::test::statusBlock(-1, "请稍后") + two, "3", 2},
        {"an empty list without a status", "<MemberList></MemberList>", "2", 0},
        {"an empty list with success", pf::test::statusBlock(0, "成功") + "<MemberList></MemberList>", "4", 0},
        {"an empty result", "", "2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answerSoap("YHJK_BGLR.asmx", "GetMemberList", soapReply("GetMemberList", c.inner));
        const pf::Array result = client().Personal_Get_MemberList_WithHYBH("HY1");
        ASSERT_FALSE(result.empty());
        EXPECT_EQ(result[0].text("Web_Service_Status"), c.status);
        const pf::Value* list = result[0].get("MemberList");
        // A missing list and a value that is not an array both count as 0, so a dropped list and
        // an empty one compare alike.
        EXPECT_EQ(list && list->array() ? list->array()->size() : 0u, c.records);
    }
}

// Both "T" and "F" give "4", which here says only that rows were read. Whether the card was
// accepted has to be taken from the row itself.
TEST_F(ActionStatusTest, ThePhoneCardsAnswerIsReadWhateverItSays) {
    // The pay server's rows carry no status; its answer is shown as it came, accepted or not.
    Configuration::shared().set(ConfigKey::kPayHost, server.baseUrl());
    const std::string path = "/InterFace/kq99bill/czk/SendEx.aspx";
    for (const char* answer : {"T", "F"}) {
        SCOPED_TRACE(answer);
        server.answerMethod("POST", path, 200, "text/xml; charset=utf-8",
                            std::string("<result><is_success>") + answer + "</is_success><content>卡号有误</content></result>");
        const pf::Array records = client().phoneMony("HYBH=HY1");
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records[0].text("Web_Service_Status"), "4");
        EXPECT_EQ(records[0].text("content"), "卡号有误");
    }
    // This page is well-formed but brings no row, so there is nothing to stand on and the status
    // becomes "2".
    server.answerMethod("POST", path, 200, "text/xml; charset=utf-8", "<html></html>");
    EXPECT_EQ(client().phoneMony("HYBH=HY1")[0].text("Web_Service_Status"), "2");
}

}  // namespace
