/*
 * Checks that property list values survive being written as XML and read back, in memory and
 * through a file. Writing to memory and reading return nothing on failure, while writing a file
 * returns false. The refused inputs cover broken structure, bad scalars, excess depth and values
 * without a property list form. A failed file write must also leave the stored file as it was.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/AppHome.h"
#include "platform/core/PropertyList.h"
#include "tests/support/AppTest.h"

using namespace pf;

class PropertyListTest : public pf::test::AppTest {};

TEST_F(PropertyListTest, EveryKindRoundTripsInOrder) {
    Dict inner{{"ID", Value(7)}, {"Name", Value("血常规 <A&B>")}};
    Value reply(Dict{{"status", Value(true)},
                     {"none", Value(false)},
                     {"count", Value(-42)},
                     {"ratio", Value(0.125)},
                     {"empty", Value("")},
                     {"bytes", Value(Bytes{0, 1, 254, 255})},
                     {"data", Value(Array{Value(inner), Value(Array{}), Value(Dict{})})}});
    auto xml = PropertyList::write(reply);
    ASSERT_TRUE(xml);
    // Markup characters must be escaped in the text, or the document could not be parsed again.
    EXPECT_NE(xml->find("<string>血常规 &lt;A&amp;B&gt;</string>"), std::string::npos);
    auto back = PropertyList::parse(*xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, reply);
    // The order of keys is compared on its own, so it is checked whatever equality takes into
    // account.
    EXPECT_EQ(back->dict()->keys(), reply.dict()->keys());
}

TEST_F(PropertyListTest, ReadsDocumentsWrittenElsewhere) {
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//X//DTD PLIST 1.0//EN" "http://example.invalid/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>data</key>
	<array>
		<dict><key>Name</key><string>肝功能</string><key>ID</key><integer>12</integer></dict>
	</array>
	<key>when</key><date>2016-06-15T02:00:00Z</date>
	<key>blob</key><data>
	AAEC
	</data>
</dict>
</plist>)";
    auto v = PropertyList::parse(xml);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->get("data")->at(0)->text("Name"), "肝功能");
    EXPECT_EQ(v->get("data")->at(0)->get("ID")->intValue(), 12);
    // A date is handed over as its text.
    EXPECT_EQ(v->text("when"), "2016-06-15T02:00:00Z");
    // The base64 text AAEC stands for the bytes 0, 1 and 2; the line breaks and tabs around it are
    // ignored.
    EXPECT_EQ(*v->get("blob")->data(), (Bytes{0, 1, 2}));
}

TEST_F(PropertyListTest, MalformedOrUnwritableInputFails) {
    const char* bad[] = {
        "",
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>x</string></dict></plist>",  // value without key
        "<plist><integer>12x</integer></plist>",
        "<plist><real>abc</real></plist>",
        "<plist><unknown/></plist>",
        "<plist><string>a</string><string>b</string></plist>",  // two roots
        "<plist><array><string>a</string></plist>",             // not well formed
        "<dict><key>a</key><string>b</string></dict>",          // no plist element
        "<plist><data>!!!</data></plist>",
        // Elements inside a key or a scalar, which hold text only.
        "<plist><dict><key></key><date><true/><key>rle./DTDs/etey>t</key><true/></date>",
        "<plist><dict><key>a</key><date><true/><key>b</key><true/></date></dict></plist>",
        "<plist><array><string><array/></string></array></plist>",
        "<plist><dict><key><string>a</string></key><true/></dict></plist>",
    };
    for (const char* xml : bad) EXPECT_FALSE(PropertyList::parse(xml)) << xml;

    // One level past the limit with every array closed, so the text is well formed and depth is
    // the reason for refusal.
    std::string deep = "<plist>";
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) deep += "</array>";
    EXPECT_FALSE(PropertyList::parse(deep + "</plist>"));

    EXPECT_FALSE(PropertyList::write(Value()));
    // One null nested inside a list is enough to make the entire write fail.
    EXPECT_FALSE(PropertyList::write(Value(Dict{{"a", Value(Array{Value()})}})));
}

TEST_F(PropertyListTest, FileWritesAreAtomicAndKeepTheOldFileOnFailure) {
    auto file = AppHome::root() / "BK1.plist";
    Value first(Dict{{"data", Value(Array{Value("一")})}});
    ASSERT_TRUE(PropertyList::writeFile(first, file));
    EXPECT_EQ(PropertyList::readFile(file), first);
    // A value that is no property list leaves the stored one as it was.
    EXPECT_FALSE(PropertyList::writeFile(Value(Dict{{"x", Value()}}), file));
    // Reading the first value again shows that the failed write neither truncated nor replaced the
    // file.
    EXPECT_EQ(PropertyList::readFile(file), first);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    EXPECT_FALSE(PropertyList::readFile(AppHome::root() / "missing.plist"));
    // The unnamed stream is destroyed at the end of this statement, which closes the file before
    // it is read below.
    std::ofstream(AppHome::root() / "junk.plist") << "not xml";
    EXPECT_FALSE(PropertyList::readFile(AppHome::root() / "junk.plist"));
}
