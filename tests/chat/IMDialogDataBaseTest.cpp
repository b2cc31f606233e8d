/*
 * Runs the chat's message store against a real dialogue.db in the application's documents folder
 * and compares what its reads return with what plain SQL finds in the file. The store keeps one
 * row per message in dialogue_table and one summary per member and dialogue in base_table, so
 * adding a message touches both. Tests get the store from its shared instance; resetForTesting
 * drops it, and the next use opens the file again. The tests on older files write the file first,
 * because the opening is what adds the column and indexes, folds repeated messages and marks
 * interrupted sends as failed.
 */
#include "records/IMDialogDataBase.h"

#include <filesystem>
#include <map>
#include <thread>

#include "foundation/SqliteDatabaseQueue.h"
#include "foundation/SqliteResultSet.h"
#include "platform/core/AppHome.h"
#include "tests/support/AppTest.h"

namespace {

// The id is made from the time, so two messages with the same time have the same id. Several tests
// depend on that, and a test that needs two rows in one dialogue has to give different times or
// set the id itself.
IMMessageObject message(const std::string& session, const std::string& member, long long millis,
                        const std::string& content) {
    IMMessageObject m;
    m.sessionId = session;
    m.HYBH = member;
    m.strTime = std::to_string(millis);
    m.strContent = content;
    m.msgID = "m" + std::to_string(millis);
    m.toUserID = session;
    m.msgSendState = "0";
    return m;
}

// The message table of a file the earlier store wrote (no indexes).
constexpr const char* kEarlierDialogueTable =
    "create table dialogue_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
    "strIcon text,strTime text,strName text,strContent text,strWJXZDZ text,JLXH text,ZXBH text,"
    "msgID text,type text,fromUser text,toUserID text,bigImageUrl text,msgSendState text,"
    "recordTime text,processing text,showDateLabel text,GLBH text)";

// Gives the tests a view of the file that does not pass through the store, so a mistake made alike
// in its writing and its reading still shows.
class IMDialogDataBaseTest : public pf::test::AppTest {
protected:
    std::filesystem::path file() const { return pf::AppHome::documents() / "dialogue.db"; }
    // Reads the file beside the store, as another reader would.
    // Each column as its text, "<null>" for NULL.
    using Row = std::map<std::string, std::string>;
    // Opens a connection of its own for each call and so sees what the store has really written to
    // the file. NULL comes back as "<null>" to keep it apart from an empty text. Columns are found
    // by name, so an expression needs an alias, as in count(*) as n. A statement without a result
    // set gives no rows.
    std::vector<Row> rawRows(const std::string& sql, const pf::Array& values = {}) {
        std::vector<Row> rows;
        SqliteDatabaseQueue raw(file().string());
        raw.inDatabase([&](SqliteConnection& db) {
            auto rs = db.executeQuery(sql, values);
            while (rs && rs->next()) {
                Row row;
                for (int i = 0; i < rs->columnCount(); ++i)
                    row[rs->columnName(i)] = rs->stringForColumnIndex(i).value_or("<null>");
                rows.push_back(row);
            }
        });
        return rows;
    }
    // Times are stored as text. This one has thirteen digits, and the small amounts the tests add
    // keep it so, which makes the order of the texts the same as the order of the numbers.
    long long base = 1465956000000;
};

// Compares the table definitions letter by letter, since files already on phones depend on these
// columns. Any change to a create statement has to be made here on purpose.
TEST_F(IMDialogDataBaseTest, AFreshStoreCreatesBothTablesWithTheirStatements) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    ASSERT_TRUE(store);
    EXPECT_EQ(store, IMDialogDataBase::shareIMDialogDataBase());
    EXPECT_TRUE(store->selectAllItemsWithHYBH("H1").empty());
    // The name pattern leaves out sqlite_sequence, the table that SQLite adds by itself for
    // autoincrement.
    const auto tables = rawRows("select name, sql from sqlite_master where type='table' and name like '%_table' order by name");
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0].at("sql"),
              "CREATE TABLE base_table(_id integer primary key autoincrement,HYBH text,sessionId text,strIcon text,"
              "strTime text,strName text,strContent text,ZXBH text,type text,doctorName text,doctorImageURL text,"
              "doctorKeshi text,doctorZhicheng text,doctorID text,doctorHospital text)");
    // extraData stands last and has a default, so a file written before the column existed can be
    // given it at the end, and its old rows then read as empty text.
    EXPECT_EQ(tables[1].at("sql"),
              "CREATE TABLE dialogue_table(_id integer primary key autoincrement,HYBH text,sessionId text,"
              "strIcon text,strTime text,strName text,strContent text,strWJXZDZ text,JLXH text,ZXBH text,"
              "msgID text,type text,fromUser text,toUserID text,bigImageUrl text,msgSendState text,recordTime text,"
              "processing text,showDateLabel text,GLBH text, extraData text default '')");
}

// SQLite can't open a folder as a database. The caller gets a null pointer then and has to test
// for it.
TEST_F(IMDialogDataBaseTest, AnUnopenableFileGivesNoStore) {
    std::filesystem::create_directories(file());  // a folder where the file should be
    EXPECT_FALSE(IMDialogDataBase::shareIMDialogDataBase());
}

// The summary is replaced as a whole by each new message, not merged. The second message is older
// by a second and still wins, because the order of adding decides and not the time.
TEST_F(IMDialogDataBaseTest, EachDialogueKeepsOneSummaryWithItsLastMessage) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    auto first = message("D1", "H1", base + 2000, "第一条");
    first.doctorName = "陈志明";
    first.doctorKeshi = "心内科";
    ASSERT_TRUE(store->addItemWithModel(first));
    // The later-added message becomes the summary even with an older time.
    auto second = message("D1", "H1", base + 1000, "第二条");
    second.type = IMMessageTypeImage;
    second.doctorName = "陈医生";
    second.doctorZhicheng = "副主任医师";
    ASSERT_TRUE(store->addItemWithModel(second));
    auto another = message("D2", "H1", base, "别的医生");
    ASSERT_TRUE(store->addItemWithModel(another));

    const auto summaries = store->selectAllItemsWithHYBH("H1");
    ASSERT_EQ(summaries.size(), 2u);
    EXPECT_EQ(summaries[0].sessionId, "D1");
    EXPECT_EQ(summaries[0].strContent, "第二条");
    EXPECT_EQ(summaries[0].strTime, std::to_string(base + 1000));
    EXPECT_EQ(summaries[0].type, IMMessageTypeImage);
    EXPECT_EQ(summaries[0].doctorName, "陈医生");
    EXPECT_EQ(summaries[0].doctorZhicheng, "副主任医师");
    // The first message named the department and the second left it empty, so the summary has it
    // empty too.
    EXPECT_EQ(summaries[0].doctorKeshi, "");
    EXPECT_EQ(summaries[1].sessionId, "D2");
    // Read from the file itself: the store's own list could hide a second summary row that the
    // file holds.
    EXPECT_EQ(rawRows("select * from base_table where sessionId='D1'").size(), 1u);
    EXPECT_EQ(store->selectDialogueBaseInformationWithSessionID(first).strContent, "第二条");
    // An unknown dialogue gives an object with an empty sessionId, which is how a caller tells
    // that nothing was found.
    EXPECT_TRUE(store->selectDialogueBaseInformationWithSessionID(message("D3", "H1", 0, "")).sessionId.empty());
}

// A message with nearly nothing set must store empty texts and not NULL, since in SQL a comparison
// with NULL is never true and such a row would drop out of queries.
TEST_F(IMDialogDataBaseTest, EmptyTextsAreStoredAsEmptyAndNumbersAsDecimalTexts) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    IMMessageObject bare;
    bare.sessionId = "D1";
    bare.HYBH = "H1";
    ASSERT_TRUE(store->addItemWithModel(bare));
    IMMessageObject received = message("D1", "H1", base, "你好");
    received.type = IMMessageTypeVoice;
    received.from = IMMessageFromOther;
    received.showDateLabel = true;
    ASSERT_TRUE(store->addItemWithModel(received));

    EXPECT_TRUE(rawRows("select * from dialogue_table where HYBH is null or strIcon is null or strWJXZDZ is null or "
                        "JLXH is null or msgID is null or GLBH is null or processing is null or recordTime is null")
                    .empty());
    EXPECT_TRUE(rawRows("select * from base_table where doctorName is null or strIcon is null or ZXBH is null").empty());
    // Sorted by _id, the order of adding, so row 0 is the bare message and row 1 the received one.
    const auto rows = rawRows("select type, fromUser, showDateLabel, strIcon from dialogue_table order by _id");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("type"), "0");
    EXPECT_EQ(rows[0].at("fromUser"), "0");
    EXPECT_EQ(rows[0].at("showDateLabel"), "0");
    EXPECT_EQ(rows[0].at("strIcon"), "");
    // The enums and the flag are kept as the decimal text of their value: voice is 2, a message
    // from the other side 1, and a raised flag 1. Renumbering the enums would change the meaning
    // of files already written.
    EXPECT_EQ(rows[1].at("type"), "2");
    EXPECT_EQ(rows[1].at("fromUser"), "1");
    EXPECT_EQ(rows[1].at("showDateLabel"), "1");

    // Newest first: the bare message has an empty time, which sorts below any digits, so it comes
    // second here though it was added first.
    const auto back = store->selectItemsWithSessionID("D1", "H1", 0, 10);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].type, IMMessageTypeVoice);
    EXPECT_EQ(back[0].from, IMMessageFromOther);
    EXPECT_TRUE(back[0].showDateLabel);
    EXPECT_EQ(back[1].msgID, "");
    EXPECT_FALSE(back[1].showDateLabel);
}

// Fills each field with the name of its own column. If two columns were exchanged in a read,
// strName, for example, would hold the text "strContent", and the failure would name both.
TEST_F(IMDialogDataBaseTest, EveryStoredTextComesBackInItsOwnField) {
    // Each field holds its own name, so a column read into another field shows.
    using Field = std::string IMMessageObject::*;
    // The fields are grouped by where they are stored: in both tables, in the summary alone, or
    // with the message alone. A new text field belongs in one of these lists, or no check here
    // covers it.
    const std::pair<const char*, Field> shared[] = {
        {"HYBH", &IMMessageObject::HYBH},       {"sessionId", &IMMessageObject::sessionId},
        {"strIcon", &IMMessageObject::strIcon}, {"strTime", &IMMessageObject::strTime},
        {"strName", &IMMessageObject::strName}, {"strContent", &IMMessageObject::strContent},
        {"ZXBH", &IMMessageObject::ZXBH}};
    const std::pair<const char*, Field> summaryOnly[] = {
        {"doctorName", &IMMessageObject::doctorName},       {"doctorImageURL", &IMMessageObject::doctorImageURL},
        {"doctorKeshi", &IMMessageObject::doctorKeshi},     {"doctorZhicheng", &IMMessageObject::doctorZhicheng},
        {"doctorID", &IMMessageObject::doctorID},           {"doctorHospital", &IMMessageObject::doctorHospital}};
    const std::pair<const char*, Field> messageOnly[] = {
        {"strWJXZDZ", &IMMessageObject::strWJXZDZ},     {"JLXH", &IMMessageObject::JLXH},
        {"msgID", &IMMessageObject::msgID},             {"toUserID", &IMMessageObject::toUserID},
        {"bigImageUrl", &IMMessageObject::bigImageUrl}, {"msgSendState", &IMMessageObject::msgSendState},
        {"recordTime", &IMMessageObject::recordTime},   {"processing", &IMMessageObject::processing},
        {"GLBH", &IMMessageObject::GLBH},               {"extraData", &IMMessageObject::extraData}};
    IMMessageObject m;
    for (const auto& [name, field] : shared) m.*field = name;
    for (const auto& [name, field] : summaryOnly) m.*field = name;
    for (const auto& [name, field] : messageOnly) m.*field = name;
    m.type = IMMessageTypeImage;
    m.from = IMMessageFromOther;
    m.showDateLabel = true;
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    ASSERT_TRUE(store->addItemWithModel(m));

    // The member is looked up as "HYBH" and the dialogue as "sessionId" because those are the
    // texts the fields were filled with.
    const auto summaries = store->selectAllItemsWithHYBH("HYBH");
    ASSERT_EQ(summaries.size(), 1u);
    const auto messages = store->selectItemsWithSessionID("sessionId", "HYBH", 0, 20);
    ASSERT_EQ(messages.size(), 1u);
    const auto pictures = store->selectImageItemsWithSessionID("sessionId", "HYBH");
    ASSERT_EQ(pictures.size(), 1u);
    const IMMessageObject head = store->selectDialogueBaseInformationWithSessionID(m);
    for (const auto& [name, field] : shared) {
        EXPECT_EQ(summaries[0].*field, name);
        EXPECT_EQ(messages[0].*field, name);
        EXPECT_EQ(pictures[0].*field, name);
        EXPECT_EQ(head.*field, name);
    }
    for (const auto& [name, field] : summaryOnly) {
        EXPECT_EQ(summaries[0].*field, name);
        EXPECT_EQ(messages[0].*field, "") << name;
        EXPECT_EQ(head.*field, "") << name;  // the doctor is not read with the dialogue's head
    }
    for (const auto& [name, field] : messageOnly) {
        // A message-only field must come back from the message and stay empty in the summary,
        // whose table has no column for it.
        EXPECT_EQ(messages[0].*field, name);
        EXPECT_EQ(summaries[0].*field, "") << name;
    }
    for (const IMMessageObject* read : {&summaries[0], &messages[0], &pictures[0], &head})
        EXPECT_EQ(read->type, IMMessageTypeImage);
    EXPECT_EQ(messages[0].from, IMMessageFromOther);
    EXPECT_TRUE(messages[0].showDateLabel);
    EXPECT_EQ(summaries[0].from, IMMessageFromMe);  // a summary keeps no direction
}

// With 25 messages and pages of ten, page 0 runs from 24 to 15, page 2 holds the last five, 4 to
// 0, and page 3 is empty.
TEST_F(IMDialogDataBaseTest, PagesRunNewestFirstAndMembersStayApart) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    for (int i = 0; i < 25; ++i) {
        auto m = message("D1", "H1", base + i * 1000, "第" + std::to_string(i) + "条");
        ASSERT_TRUE(store->addItemWithModel(m));
    }
    // The other member's message has the latest time of all, so it would stand at the head of page
    // 0 if the query did not keep the members apart.
    auto other = message("D1", "H2", base + 99000, "别人的");
    ASSERT_TRUE(store->addItemWithModel(other));

    const auto page0 = store->selectItemsWithSessionID("D1", "H1", 0, 10);
    ASSERT_EQ(page0.size(), 10u);
    EXPECT_EQ(page0.front().strContent, "第24条");
    EXPECT_EQ(page0.back().strContent, "第15条");
    const auto page2 = store->selectItemsWithSessionID("D1", "H1", 2, 10);
    ASSERT_EQ(page2.size(), 5u);
    EXPECT_EQ(page2.front().strContent, "第4条");
    EXPECT_EQ(page2.back().strContent, "第0条");
    EXPECT_TRUE(store->selectItemsWithSessionID("D1", "H1", 3, 10).empty());

    ASSERT_EQ(store->selectAllItemsWithHYBH("H1").size(), 1u);
    EXPECT_EQ(store->selectAllItemsWithHYBH("H1")[0].strContent, "第24条");
    const auto theirs = store->selectItemsWithSessionID("D1", "H2", 0, 10);
    ASSERT_EQ(theirs.size(), 1u);
    EXPECT_EQ(theirs[0].strContent, "别人的");
    EXPECT_TRUE(store->selectAllItemsWithHYBH("H3").empty());
}

// Puts the same dialogue number under two members and the same message id into two dialogues, so
// every change has a neighbour it must leave alone. The steps build on each other: the later
// counts depend on the changes before them.
TEST_F(IMDialogDataBaseTest, UpdatesImagesAndDeletes) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    auto text = message("D1", "H1", base, "文字");
    auto image = message("D1", "H1", base + 1000, "");
    image.type = IMMessageTypeImage;
    image.strWJXZDZ = "http://img.example/thumb.jpg";
    auto elsewhere = message("D2", "H1", base + 1000, "");  // same message id in another dialogue
    auto otherMember = message("D1", "H2", base + 5000, "保留");
    for (auto* m : {&text, &image, &elsewhere, &otherMember}) ASSERT_TRUE(store->addItemWithModel(*m));

    // The last argument is the id the row has now and the one before it the id it gets. Passing
    // the same id twice changes the state alone; the next call also gives the picture's row the
    // service's id.
    store->updateMessageSendState("-1", "D1", text.msgID, text.msgID);
    store->updateMessageSendState("0", "D1", "server-7", image.msgID);
    auto rows = store->selectItemsWithSessionID("D1", "H1", 0, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].msgSendState, "-1");
    EXPECT_EQ(rows[1].msgID, text.msgID);
    EXPECT_EQ(rows[0].msgID, "server-7");
    EXPECT_EQ(store->selectItemsWithSessionID("D2", "H1", 0, 10)[0].msgID, image.msgID);  // another dialogue untouched

    EXPECT_TRUE(store->updateMessageLocalPath(elsewhere.msgID, "/docs/a.jpg", "1", "D2"));
    EXPECT_EQ(store->selectItemsWithSessionID("D2", "H1", 0, 10)[0].strWJXZDZ, "/docs/a.jpg");

    // The text message of the same dialogue is left out, and the picture is found under its new
    // id.
    const auto images = store->selectImageItemsWithSessionID("D1", "H1");
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].msgID, "server-7");
    EXPECT_EQ(images[0].strWJXZDZ, "http://img.example/thumb.jpg");

    EXPECT_TRUE(store->deleteIMItemWithSessionID("D1", text.msgID));
    EXPECT_EQ(store->selectItemsWithSessionID("D1", "H1", 0, 10).size(), 1u);

    // Takes the dialogue and the member from the message it is given and removes the messages and
    // the summary together. The last line shows that the other member's messages under the same
    // dialogue number remain.
    EXPECT_TRUE(store->deleteOneDialogueWithModel(text));
    EXPECT_TRUE(store->selectItemsWithSessionID("D1", "H1", 0, 10).empty());
    const auto left = store->selectAllItemsWithHYBH("H1");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].sessionId, "D2");
    EXPECT_EQ(store->selectItemsWithSessionID("D1", "H2", 0, 10).size(), 1u);
}

// Looking for a summary and then writing it has to happen as one step. If the other thread could
// come in between, both would find none and each would add its own.
TEST_F(IMDialogDataBaseTest, TwoThreadsAddingToOneDialogueLeaveOneSummary) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    auto add = [&](int from) {
        for (int i = 0; i < 40; ++i) {
            auto m = message("D1", "H1", base + from + i, "x");
            store->addItemWithModel(m);
        }
    };
    // The offsets 0 and 1000 keep the two sets of times apart, and with them the ids. All 80
    // messages therefore count as different ones, and none is folded into another.
    std::thread a(add, 0), b(add, 1000);
    a.join();
    b.join();
    EXPECT_EQ(rawRows("select * from base_table").size(), 1u);
    EXPECT_EQ(rawRows("select * from dialogue_table").size(), 80u);
}

// A message is recognised by its id within one member's dialogue. A repeat brings its new text
// into the row already there but leaves the row's time, its file path and the dialogue's summary
// as they were.
TEST_F(IMDialogDataBaseTest, AMessageDeliveredAgainUpdatesItsOneRowAndLeavesTheSummary) {
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    auto first = message("D1", "H1", base, "第一条");
    first.msgSendState = "2";
    auto latest = message("D1", "H1", base + 5000, "最新");
    for (auto* m : {&first, &latest}) ASSERT_TRUE(store->addItemWithModel(*m));
    // Stands for a finished download. The repeats below carry no path, so a plain overwrite would
    // lose the way to the file.
    ASSERT_TRUE(store->updateMessageLocalPath(first.msgID, "/docs/first.jpg", "2", "D1"));

    // The same id again, stamped later and with another text: one row, updated in place.
    for (int again = 0; again < 3; ++again) {
        // The repeats are stamped one, two and three minutes after the base, later than the newest
        // message at five seconds. If that time were taken over, the old message would jump to the
        // end of the dialogue.
        auto redelivered = message("D1", "H1", base + 60000 * (again + 1), "第一条（新）");
        redelivered.msgID = first.msgID;
        redelivered.msgSendState = "2";
        ASSERT_TRUE(store->addItemWithModel(redelivered));
    }
    auto rows = store->selectItemsWithSessionID("D1", "H1", 0, 10);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].msgID, first.msgID);
    EXPECT_EQ(rows[1].strContent, "第一条（新）");
    EXPECT_EQ(rows[1].strTime, std::to_string(base)) << "its place in the dialogue is kept";
    EXPECT_EQ(rows[1].strWJXZDZ, "/docs/first.jpg") << "and the file its download wrote";
    // The summary keeps the newest message, although the repeats were added after it and bear
    // later times.
    EXPECT_EQ(store->selectAllItemsWithHYBH("H1")[0].strContent, "最新");

    // The id is one message only within its member's dialogue; messages without an id each count.
    auto elsewhere = message("D2", "H1", base, "别的医生");
    elsewhere.msgID = first.msgID;
    auto otherMember = message("D1", "H2", base, "别人的");
    otherMember.msgID = first.msgID;
    // The same object is added twice below. An empty id can't tell messages apart, so both must be
    // kept.
    IMMessageObject bare = message("D1", "H1", base + 9000, "无编号");
    bare.msgID.clear();
    for (auto* m : {&elsewhere, &otherMember, &bare, &bare}) ASSERT_TRUE(store->addItemWithModel(*m));
    // Four rows: the first message, the newest, and two without an id.
    EXPECT_EQ(store->selectItemsWithSessionID("D1", "H1", 0, 10).size(), 4u);
    EXPECT_EQ(store->selectItemsWithSessionID("D2", "H1", 0, 10).size(), 1u);
    EXPECT_EQ(store->selectItemsWithSessionID("D1", "H2", 0, 10).size(), 1u);
    // The shared id now stands three times, once for each pair of member and dialogue.
    EXPECT_EQ(rawRows("select count(*) as n from dialogue_table where msgID='" + first.msgID + "'")[0].at("n"), "3");

    // A finished send taking the id of a row already there leaves one row.
    store->updateMessageSendState("0", "D1", latest.msgID, first.msgID);
    // The first message was given the newest one's id. Two rows with that id can't stand in one
    // dialogue, so the four rows become three.
    rows = store->selectItemsWithSessionID("D1", "H1", 0, 10);
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(rawRows("select * from dialogue_table where sessionId='D1' and HYBH='H1' and msgID='" + latest.msgID +
                      "'").size(), 1u);
}

// Opening such a file has to put it in order before the rule of one row per id can hold. Of each
// repeated message the first row stays, so doc-1 keeps its first text, and the nine rows become
// six.
TEST_F(IMDialogDataBaseTest, AnOlderFileOpensWithItsRepeatsFoldedAndItsInterruptedSendsFailed) {
    // A file of the earlier store: the same messages stored two and three times, a send that
    // a kill left "sending", and two messages without an id.
    {
        // The inner block closes this connection before the store opens the file.
        SqliteDatabaseQueue raw(file().string());
        raw.inDatabase([&](SqliteConnection& db) {
            ASSERT_TRUE(db.executeStatements(kEarlierDialogueTable));
            const struct {
                const char *msgID, *content, *state;
            } rows[] = {{"doc-1", "第一次", "2"}, {"doc-2", "第二条", "2"}, {"me-1", "我的", "0"},
                        {"doc-1", "第二次", "2"}, {"doc-2", "第二条", "2"}, {"doc-1", "第三次", "2"},
                        {"me-2", "没发完", "1"},  {"", "无编号", "0"},     {"", "无编号", "0"}};
            for (const auto& r : rows)
                ASSERT_TRUE(db.executeUpdate("insert into dialogue_table(HYBH,sessionId,strTime,strContent,msgID,"
                                             "msgSendState) values('H1','D1',?,?,?,?)",
                                             {pf::Value(std::to_string(base)), pf::Value(r.content),
                                              pf::Value(r.msgID), pf::Value(r.state)}));
        });
    }
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    ASSERT_TRUE(store);
    const auto rows = rawRows("select msgID, strContent, msgSendState from dialogue_table order by _id");
    std::vector<std::string> kept;
    for (const auto& r : rows) kept.push_back(r.at("msgID") + ":" + r.at("strContent") + ":" + r.at("msgSendState"));
    // In the order of writing: doc-1 and doc-2 once each, the finished send unchanged, the
    // interrupted one turned from "1" to "-1", and both messages without an id kept.
    EXPECT_EQ(kept, (std::vector<std::string>{"doc-1:第一次:2", "doc-2:第二条:2", "me-1:我的:0", "me-2:没发完:-1",
                                              ":无编号:0", ":无编号:0"}));

    // From now on a delivery again updates; opening once more changes nothing.
    auto again = message("D1", "H1", base, "第四次");
    // The id is set by hand, since the helper would make one from the time and the message would
    // count as new.
    again.msgID = "doc-1";
    ASSERT_TRUE(store->addItemWithModel(again));
    IMDialogDataBase::resetForTesting();
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase());
    // Still six rows: the repeated delivery added none, and the second opening found nothing more
    // to fold.
    EXPECT_EQ(rawRows("select * from dialogue_table").size(), 6u);
    EXPECT_EQ(rawRows("select strContent from dialogue_table where msgID='doc-1'")[0].at("strContent"), "第四次");
    EXPECT_EQ(rawRows("select * from sqlite_master where type='index' and name='dialogue_message'").size(), 1u);

    // The file took the extra data column: its older messages read none, a new one keeps its own.
    for (const auto& r : IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID("D1", "H1", 0, 10))
        EXPECT_EQ(r.extraData, "") << r.msgID;
    // A second later than the other messages, so a page of one brings back this message and no
    // other.
    auto once = message("D1", "H1", base + 1000, "");
    once.msgID = "doc-once";
    once.type = IMMessageTypeImage;
    once.extraData = R"({"fireMessage":"1"})";
    ASSERT_TRUE(IMDialogDataBase::shareIMDialogDataBase()->addItemWithModel(once));
    // Opened again so that the extra data is read from the file and not from anything the store
    // may hold in memory.
    IMDialogDataBase::resetForTesting();
    const auto newest = IMDialogDataBase::shareIMDialogDataBase()->selectItemsWithSessionID("D1", "H1", 0, 1);
    ASSERT_EQ(newest.size(), 1u);
    EXPECT_EQ(newest[0].msgID, "doc-once");
    EXPECT_EQ(newest[0].extraData, R"({"fireMessage":"1"})");
}

// Asks SQLite for its plan instead of measuring time. A page must be found through the index by
// dialogue and member and come out already in order, so reading it doesn't grow with the length of
// the dialogue.
TEST_F(IMDialogDataBaseTest, AnOlderFileGetsThePageIndexAndPagesReadItWithoutSorting) {
    // A file of the earlier store, without the index, one message's time never written.
    {
        SqliteDatabaseQueue raw(file().string());
        raw.inDatabase([&](SqliteConnection& db) {
            ASSERT_TRUE(db.executeStatements(kEarlierDialogueTable));
            ASSERT_TRUE(db.executeUpdate("insert into dialogue_table(HYBH,sessionId,strTime,strContent,msgID) "
                                         "values('H1','D1',NULL,'无时间','old-1'),('H1','D1',?,'有时间','old-2')",
                                         {pf::Value(std::to_string(base))}));
        });
    }
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    ASSERT_TRUE(store);
    EXPECT_EQ(rawRows("select * from sqlite_master where type='index' and name='dialogue_page'").size(), 1u);
    // The first page has no mark to start from, while the later ones begin below the last message
    // read. These are two different statements, and both have to use the index.
    for (const bool belowMark : {false, true}) {
        std::string plan;
        const pf::Array values = belowMark ? pf::Array{"D1", "H1", std::to_string(base), 2} : pf::Array{"D1", "H1"};
        for (const auto& step :
             rawRows("explain query plan " + IMDialogDataBase::olderItemsStatement(belowMark, 10), values))
            plan += step.at("detail") + "\n";
        EXPECT_NE(plan.find("USING INDEX dialogue_page (sessionId=? AND HYBH=?"), std::string::npos) << plan;
        // A temporary B-tree in the plan means that SQLite sorts the rows itself, and a scan that
        // it walks through a whole table or index.
        EXPECT_EQ(plan.find("TEMP B-TREE"), std::string::npos) << plan;
        EXPECT_EQ(plan.find("SCAN"), std::string::npos) << plan;
        if (belowMark) {
            EXPECT_NE(plan.find("strTime<?"), std::string::npos) << "the page starts at the mark\n" << plan;
        }
    }
    // The message without a time still comes, last.
    IMDialogDataBase::PageMark mark;
    // The mark is both read and written: a new one starts at the newest message, and each call
    // moves it to the end of the page it returns. The caller passes the same mark on and changes
    // nothing in it.
    const auto page = store->selectOlderItems("D1", "H1", 1, mark);
    ASSERT_EQ(page.size(), 1u);
    EXPECT_EQ(page[0].msgID, "old-2");
    const auto next = store->selectOlderItems("D1", "H1", 1, mark);
    // The time of this message is NULL, and strTime<? is never true for NULL in SQL, so it would
    // be lost if the comparison alone chose the older rows.
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0].msgID, "old-1");
    EXPECT_TRUE(store->selectOlderItems("D1", "H1", 1, mark).empty());
}

// Reads one long dialogue to its end in two ways, by a mark and by page number, and compares both
// with an order worked out in the test. Several messages share each moment, so the time alone
// can't say where a page ended.
TEST_F(IMDialogDataBaseTest, ManyMessagesPageCompleteNewestFirstWithoutRepeatsOrGaps) {
    // 2,400 messages of one dialogue, three to a moment (written out of time order), a few
    // without a time, between the messages of another dialogue and of another member; written
    // in one transaction, then the store opened on them.
    std::vector<std::string> expected;  // newest first: time, then the later written
    std::map<long long, std::vector<std::string>> byTime;
    std::vector<std::string> untimed;
    {
        SqliteDatabaseQueue raw(file().string());
        // One transaction spares a commit for each of the many inserts.
        raw.inTransaction([&](SqliteConnection& db, bool&) {
            ASSERT_TRUE(db.executeStatements(kEarlierDialogueTable));
            // The arguments are dialogue first and member second, the columns the other way round,
            // which is why the values are bound in exchanged order.
            auto insert = [&](const char* session, const char* member, const std::string& time, const std::string& id) {
                ASSERT_TRUE(db.executeUpdate(
                    "insert into dialogue_table(HYBH,sessionId,strTime,strContent,msgID) values(?,?,?,'x',?)",
                    {pf::Value(member), pf::Value(session), pf::Value(time), pf::Value(id)}));
            };
            for (int i = 0; i < 2400; ++i) {
                // 7919 and 800 have no common factor, so any 800 numbers in a row meet each moment
                // once, and 2400 meet it three times. The moments come out mixed: 0, then 719,
                // then 638.
                const long long moment = base + ((i * 7919) % 800) * 1000;
                const std::string id = "d1-" + std::to_string(i);
                // Numbers 5, 605, 1205 and 1805 get an empty text as their time.
                const bool timed = i % 600 != 5;
                insert("D1", "H1", timed ? std::to_string(moment) : "", id);
                (timed ? byTime[moment] : untimed).push_back(id);
                // The messages of the other dialogue and the other member share their moments with
                // this one's, so they lie in the midst of its pages if a query lets them in.
                if (i % 100 == 0) {
                    insert("D2", "H1", std::to_string(moment), "x2-" + std::to_string(i));
                    insert("D1", "H2", std::to_string(moment), "x1-" + std::to_string(i));
                }
            }
        });
    }
    auto store = IMDialogDataBase::shareIMDialogDataBase();
    ASSERT_TRUE(store);
    // The map runs from the oldest moment up and is read backwards, and so are the ids within a
    // moment. The first moment holds d1-0, d1-800 and d1-1600, which are expected as 1600, 800, 0.
    // The messages without a time follow at the end.
    for (auto it = byTime.rbegin(); it != byTime.rend(); ++it) expected.insert(expected.end(), it->second.rbegin(), it->second.rend());
    expected.insert(expected.end(), untimed.rbegin(), untimed.rend());

    // With ten to a page the 240th page is full and just the empty one after it ends the reading;
    // with seven the 343rd holds six. Both sizes cut through groups of equal time, where a mark by
    // time alone would repeat messages or leave some out.
    for (const int pageSize : {10, 7}) {
        std::vector<std::string> byMark, byIndex;
        // Each page size needs a new mark, since the one used before stands at the end of the
        // dialogue.
        IMDialogDataBase::PageMark mark;
        for (auto page = store->selectOlderItems("D1", "H1", pageSize, mark); !page.empty();
             page = store->selectOlderItems("D1", "H1", pageSize, mark)) {
            ASSERT_LE(page.size(), std::size_t(pageSize));
            for (const auto& m : page) byMark.push_back(m.msgID);
        }
        for (int index = 0;; ++index) {
            const auto page = store->selectItemsWithSessionID("D1", "H1", index, pageSize);
            if (page.empty()) break;
            for (const auto& m : page) byIndex.push_back(m.msgID);
        }
        // Comparing the whole lists catches a repeat, a gap and a wrong order at once, as well as
        // any message of the other dialogue or member.
        EXPECT_EQ(byMark, expected) << "pages of " << pageSize;
        EXPECT_EQ(byIndex, expected) << "pages of " << pageSize;
    }
}

}  // namespace
