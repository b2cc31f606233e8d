/*
 * Covers turning HTML into readable text and finding links and telephone numbers in plain text.
 * Tables of input and expected output drive the common cases of both. Separate tests check the
 * ranges of styled text, which are pairs of start and length, and the refusal of input that is too
 * deep or too long.
 */
#include <gtest/gtest.h>

#include "platform/core/DataDetector.h"
#include "platform/core/HtmlText.h"

using namespace pf;

// White space folds to one blank except inside pre, an unclosed p ends where the next block
// begins, and script, style and title add nothing to the text.
TEST(HtmlText, ReadsWhatAReaderSees) {
    struct Case {
        const char* html;
        const char* text;
    } cases[] = {
        {"<p>第一段</p><p>第二段</p>", "第一段\n第二段"},
        {"一行<br>二行<br/><br>四行", "一行\n二行\n\n四行"},
        {"  多个   空格\n\t折叠 ", "多个 空格 折叠"},
        {"<b>粗</b> <i>斜</i>", "粗 斜"},
        {"a &amp; b &lt;c&gt; &#20013;&nbsp;x", "a & b <c> 中\u00A0x"},
        {"<html><head><title>T</title><style>p{}</style></head><body><script>alert(1)</script>正文</body></html>",
         "正文"},
        {"<p>没有闭合<p>第二段<div>块</div>尾", "没有闭合\n第二段\n块\n尾"},
        {"<ul><li>甲</li><li>乙</li></ul><ol><li>一</li><li>二</li></ol>", "• 甲\n• 乙\n1. 一\n2. 二"},
        {"<pre>a  b\n c</pre>", "a  b\n c"},
        {"<img src=x.png alt=\"图\">说明", "图说明"},
        {"", ""},
        {"纯文本", "纯文本"},
    };
    for (const auto& c : cases) EXPECT_EQ(HtmlText::plainText(c.html), c.text) << c.html;
}

TEST(HtmlText, ReportsBoldLinksAndTitle) {
    auto doc = HtmlText::parse(
        "<title> 标题 </title><p>见<a href=' http://a.example.com/x?a=1&amp;b=2 '>链接</a>和<strong>重点</strong>"
        "<a href=\"javascript:steal()\">脚本</a><h2>小节</h2>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text, "见链接和重点脚本\n小节");
    EXPECT_EQ(doc->title, "标题");
    // Stops here on a wrong count, since the lines below index the spans.
    ASSERT_EQ(doc->spans.size(), 3u) << "the script address is no link";
    // Ranges index the finished text, not the markup: 见 is at 0, so the link covers 1 and 2. The
    // line break at 8 counts as well, which puts the heading at 9.
    EXPECT_EQ(doc->spans[0].range, (TextRange{1, 2}));
    EXPECT_EQ(doc->spans[0].link, "http://a.example.com/x?a=1&b=2");
    EXPECT_TRUE(doc->spans[1].bold);
    EXPECT_EQ(doc->spans[1].range, (TextRange{4, 2}));
    EXPECT_EQ(doc->spans[2].heading, 2);
    EXPECT_EQ(doc->spans[2].range, (TextRange{9, 2}));
}

TEST(HtmlText, RefusesOversizedInput) {
    std::string deep;
    for (int i = 0; i < 1000; ++i) deep += "<div>";
    deep += "x";
    // A thousand nested elements give no document; the next check is about length instead, one
    // byte over the limit.
    EXPECT_FALSE(HtmlText::parse(deep));
    EXPECT_FALSE(HtmlText::plainText(std::string(HtmlText::kMaxInputBytes + 1, 'a')));
    // Broken bytes do not break the reader: the result is still UTF-8 text.
    auto broken = HtmlText::plainText("<p>\xff\xfe ok</p>");
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find("ok"), std::string::npos);
}

TEST(DataDetector, FindsLinksAndTelephoneNumbers) {
    struct Case {
        unsigned types;
        // Punctuation that ends the sentence stays out of a link.
        const char* text;
        std::vector<std::pair<std::string, std::string>> found;  // text, url
    } cases[] = {
        {DataDetectorTypes::Link, "看 http://m.example.com/a?b=1。好", {{"http://m.example.com/a?b=1", "http://m.example.com/a?b=1"}}},
        {DataDetectorTypes::Link, "去www.example.com.", {{"www.example.com", "http://www.example.com"}}},
        {DataDetectorTypes::Link, "写信 help@example.com 吧", {{"help@example.com", "mailto:help@example.com"}}},
        {DataDetectorTypes::Link, "电话 13800138000", {}},
        {DataDetectorTypes::PhoneNumber, "客服电话:400-820-2680", {{"400-820-2680", "tel:4008202680"}}},
        {DataDetectorTypes::PhoneNumber, "手机13800138000或+86 138 0013 8000", {{"13800138000", "tel:13800138000"}, {"+86 138 0013 8000", "tel:+8613800138000"}}},
        {DataDetectorTypes::PhoneNumber, "座机 0571-88886666 编号 123456789012", {{"0571-88886666", "tel:057188886666"}}},
        {DataDetectorTypes::PhoneNumber | DataDetectorTypes::Link,
         "http://a.example.com/13800138000 与 13900139000",
         {{"http://a.example.com/13800138000", "http://a.example.com/13800138000"}, {"13900139000", "tel:13900139000"}}},
        {DataDetectorTypes::Address | DataDetectorTypes::CalendarEvent, "杭州市西湖区 明天下午三点", {}},
    };
    for (const auto& c : cases) {
        auto m = DataDetector(c.types).matches(c.text);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& x : m) got.push_back({x.text, x.url});
        EXPECT_EQ(got, c.found) << c.text;
    }
    auto m = DataDetector(DataDetectorTypes::Link).matches("中文 http://a.example.com");
    ASSERT_EQ(m.size(), 1u);
    // Two characters and a blank come first, so the start is 3; counted in UTF-8 bytes it would be
    // 7.
    EXPECT_EQ(m[0].range, (TextRange{3, 20})) << "ranges in UTF-16 units";
}
