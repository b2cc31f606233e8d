/*
 * Turns HTML into plain text with style spans. The input is checked for size, repaired to valid
 * UTF-8 and parsed by libxml2; a Walker then goes through the tree depth first, appending text and
 * recording a span as each styled element closes. Span positions count UTF-16 units while the text
 * itself is UTF-8, so a running length is kept beside it. finish() trims the end and must come
 * after the walk.
 */
#include "platform/core/HtmlText.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <cstring>
#include <mutex>
#include <map>

#include "platform/core/Text.h"

namespace pf {

namespace {

bool isOneOf(const char* name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (std::strcmp(name, n) == 0) return true;
    return false;
}

bool isBlock(const char* name) {
    return isOneOf(name, {"p", "div", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "li", "dl", "dt", "dd",
                          "blockquote", "pre", "table", "tr", "section", "article", "header", "footer", "hr",
                          "address", "center", "form", "fieldset", "figure", "figcaption", "nav", "aside", "main"});
}

// Elements whose whole content is left out of the text.
bool isSkipped(const char* name) {
    return isOneOf(name, {"head", "script", "style", "title", "noscript", "template", "iframe", "object", "select",
                          "textarea"});
}

// Copies the value so that libxml2's own buffer can be freed here; nothing means the attribute is
// absent, which differs from an empty value.
std::optional<std::string> attribute(xmlNode* node, const char* name) {
    xmlChar* v = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    if (!v) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Addresses that would run a script when opened are not links.
bool isScriptAddress(const std::string& href) {
    // Blanks and control characters are removed for the comparison only, so "Java\tScript:x" is
    // compared as "javascript:x" and matches.
    std::string lower = Text::lowercase(Text::trim(href));
    std::string compact;
    for (char c : lower)
        if (static_cast<unsigned char>(c) > 0x20) compact += c;
    return Text::hasPrefix(compact, "javascript:") || Text::hasPrefix(compact, "vbscript:") ||
           Text::hasPrefix(compact, "data:");
}

// One Walker serves one document: the text, the line state and the list counters build up across
// the recursion.
class Walker {
public:
    // Visits a node and its following siblings; false means too deep and is passed up through each
    // level. The root is walked at depth 0 and children one deeper, which bounds the recursion.
    bool walk(xmlNode* node, int depth) {
        if (depth > HtmlText::kMaxDepth) return false;
        for (xmlNode* n = node; n; n = n->next) {
            if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
                if (n->content) text(reinterpret_cast<const char*>(n->content));
            } else if (n->type == XML_ELEMENT_NODE) {
                if (!element(n, depth)) return false;
            }
        }
        return true;
    }

    HtmlText::Document finish() {
        while (!doc_.text.empty() && doc_.text.back() == '\n') doc_.text.pop_back();
        // Spans were measured before the trailing line breaks were removed, so they are cut to the
        // new length. In "<b><p>x</p></b>" the bold span covers "x\n", 2 units, and is shortened
        // to 1; a span left with nothing is dropped.
        std::size_t length = Text::utf16Length(doc_.text);
        std::vector<HtmlText::Span> kept;
        for (auto& s : doc_.spans) {
            if (s.range.location >= length) continue;
            s.range.length = std::min(s.range.length, length - s.range.location);
            if (s.range.length > 0) kept.push_back(s);
        }
        doc_.spans = std::move(kept);
        return std::move(doc_);
    }

    std::string title;

private:
    bool element(xmlNode* n, int depth) {
        const char* name = reinterpret_cast<const char*>(n->name);
        if (std::strcmp(name, "head") == 0 || std::strcmp(name, "title") == 0) {
            // For a head the search runs over its children; for a title elsewhere it starts at the
            // element itself and stops after it. The first title with text wins.
            for (xmlNode* t = std::strcmp(name, "head") == 0 ? n->children : n; t && title.empty(); t = t->next) {
                if (t->type != XML_ELEMENT_NODE || std::strcmp(reinterpret_cast<const char*>(t->name), "title") != 0)
                    continue;
                if (xmlChar* content = xmlNodeGetContent(t)) {
                    title = Text::trim(reinterpret_cast<const char*>(content));
                    xmlFree(content);
                }
                if (t == n) break;
            }
            return true;
        }
        // Returning true without walking the children drops the subtree but lets the walk go on.
        if (isSkipped(name)) return true;
        if (std::strcmp(name, "br") == 0) {
            newline(true);
            return true;
        }
        if (std::strcmp(name, "img") == 0) {
            if (auto alt = attribute(n, "alt"); alt && !alt->empty()) text(*alt);
            return true;
        }
        bool block = isBlock(name);
        // Opening and closing a block both ask for a break, yet "<p>a</p><p>b</p>" gives "a\nb":
        // the second request finds the line already empty.
        if (block) newline(false);
        if (std::strcmp(name, "li") == 0) {
            bool ordered = n->parent && n->parent->name &&
                           std::strcmp(reinterpret_cast<const char*>(n->parent->name), "ol") == 0;
            // Counted per parent node, so a nested list numbers its own items and the outer count
            // then continues. A new counter starts at 0, making the first item "1. ".
            append(ordered ? std::to_string(++listCounters_[n->parent]) + ". " : std::string("• "));
        }
        // A row is a block, so its first cell starts a line and needs no space; later cells are
        // kept apart by one.
        if ((std::strcmp(name, "td") == 0 || std::strcmp(name, "th") == 0) && !atLineStart_) append(" ");
        bool pre = std::strcmp(name, "pre") == 0;
        if (pre) ++preDepth_;

        HtmlText::Span span;
        // Taken after the block's line break and any list mark or cell space, which therefore stay
        // outside the span.
        span.range.location = length16_;
        span.bold = isOneOf(name, {"b", "strong", "th", "h1", "h2", "h3", "h4", "h5", "h6"});
        span.underline = isOneOf(name, {"u", "ins"});
        if (name[0] == 'h' && name[1] >= '1' && name[1] <= '6' && name[2] == 0) span.heading = name[1] - '0';
        if (std::strcmp(name, "a") == 0) {
            if (auto href = attribute(n, "href"); href && !isScriptAddress(*href)) span.link = Text::trim(*href);
        }
        bool ok = walk(n->children, depth + 1);
        // Undone before the depth result is looked at, so the count stays balanced on both paths.
        if (pre) --preDepth_;
        if (!ok) return false;
        span.range.length = length16_ - span.range.location;
        // An element that added no text, such as a link around an image without alt text, gets no
        // span.
        if (span.range.length > 0 && (span.bold || span.underline || span.heading || span.link))
            doc_.spans.push_back(span);
        if (block) newline(false);
        return true;
    }

    void append(const std::string& s) {
        if (s.empty()) return;
        doc_.text += s;
        // Keeps length16_ equal to the UTF-16 length of the text without measuring it all again;
        // text must be added through here.
        length16_ += Text::utf16Length(s);
        atLineStart_ = s.back() == '\n';
    }

    // A line break; a block boundary adds one only where the line has text.
    void newline(bool forced) {
        // White space just before a break is dropped, so it does not reappear on the next line.
        pendingSpace_ = false;
        if (forced || !atLineStart_) append("\n");
    }

    void text(std::string_view s) {
        if (preDepth_ > 0) {
            pendingSpace_ = false;
            append(std::string(s));
            return;
        }
        std::string run;
        for (char c : s) {
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
                // Only remembered here and written before the next visible character. It outlives
                // the call, so "a <b>b</b>" keeps its one space although the text comes in two
                // nodes.
                pendingSpace_ = true;
                continue;
            }
            // No space is written at the start of a line, where a browser shows none.
            if (pendingSpace_ && !(atLineStart_ && run.empty())) run += ' ';
            pendingSpace_ = false;
            run += c;
        }
        append(run);
    }

    HtmlText::Document doc_;
    std::size_t length16_ = 0;
    bool atLineStart_ = true, pendingSpace_ = false;
    int preDepth_ = 0;
    std::map<xmlNode*, int> listCounters_;
};

// Invalid UTF-8 sequences become U+FFFD, so that broken bytes cost a character, not the
// whole body.
std::string validUtf8(std::string_view s) {
    if (Text::isValidUtf8(s)) return std::string(s);
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The sequence length comes from the lead byte's high bits; 0 marks a byte that cannot
        // start one.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n > 0 && i + n <= s.size() && Text::isValidUtf8(s.substr(i, n))) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            out += "\xEF\xBF\xBD";
            // Moves on by one byte only, so the text after a broken sequence survives: in "\xE4"
            // followed by "b", the lead byte asks for 3 bytes, only 2 are left, and the "b" is
            // still kept.
            ++i;
        }
    }
    return out;
}

}  // namespace

std::optional<HtmlText::Document> HtmlText::parse(std::string_view html) {
    if (html.size() > kMaxInputBytes) return std::nullopt;
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
    if (html.empty()) return Document{};
    std::string input = validUtf8(html);
    // The size fits an int: even if each byte of a 4 MiB body became a three-byte U+FFFD, that is
    // 12 MiB.
    htmlDocPtr doc = htmlReadMemory(input.data(), int(input.size()), nullptr, "UTF-8",
                                    HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    if (!doc) return Document{};
    Walker walker;
    bool ok = walker.walk(xmlDocGetRootElement(doc), 0);
    // Freed before the result is checked, so a refused document is released too. The walker has
    // copied what it needs and does not follow its node pointers afterwards.
    xmlFreeDoc(doc);
    if (!ok) return std::nullopt;
    Document out = walker.finish();
    out.title = walker.title;
    if (!Text::isValidUtf8(out.text)) return std::nullopt;
    return out;
}

std::optional<std::string> HtmlText::plainText(std::string_view html) {
    auto doc = parse(html);
    if (!doc) return std::nullopt;
    return std::move(doc->text);
}

}  // namespace pf
