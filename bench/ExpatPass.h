#pragma once
// The floors of the XML reading benchmarks, both expat over the same bytes:
// - expatPass: handlers that do nothing (what the reading costs before anything is kept);
// - expatTree: the least a reader that hands the document on must do, a tree of elements
//   each with its name, its attributes, its text and its children, every text copied out
//   of expat's buffers.
#include <expat.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

inline void expatPass(const std::string& xml) {
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetElementHandler(
        p, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
    XML_SetCharacterDataHandler(p, [](void*, const XML_Char*, int) {});
    if (XML_Parse(p, xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK) std::abort();
    XML_ParserFree(p);
}

struct XmlNode {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<XmlNode> children;
};

// The document's root element. Open elements wait on a stack and move into their parent
// when they close.
inline XmlNode expatTree(const std::string& xml) {
    struct Builder {
        std::vector<XmlNode> open;
        XmlNode root;
    } b;
    b.open.reserve(16);
    XML_Parser p = XML_ParserCreate(nullptr);
    XML_SetUserData(p, &b);
    XML_SetElementHandler(
        p,
        [](void* data, const XML_Char* name, const XML_Char** attributes) {
            auto& builder = *static_cast<Builder*>(data);
            XmlNode& node = builder.open.emplace_back();
            node.name = name;
            for (const XML_Char** a = attributes; *a; a += 2) node.attributes.emplace_back(a[0], a[1]);
        },
        [](void* data, const XML_Char*) {
            auto& builder = *static_cast<Builder*>(data);
            XmlNode done = std::move(builder.open.back());
            builder.open.pop_back();
            if (builder.open.empty())
                builder.root = std::move(done);
            else
                builder.open.back().children.push_back(std::move(done));
        });
    XML_SetCharacterDataHandler(p, [](void* data, const XML_Char* text, int length) {
        auto& builder = *static_cast<Builder*>(data);
        if (!builder.open.empty()) builder.open.back().text.append(text, static_cast<std::size_t>(length));
    });
    if (XML_Parse(p, xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK) std::abort();
    XML_ParserFree(p);
    return std::move(b.root);
}

// The element of that name below the node, found depth first.
inline XmlNode* findElement(XmlNode& node, std::string_view name) {
    if (node.name == name) return &node;
    for (XmlNode& child : node.children)
        if (XmlNode* found = findElement(child, name)) return found;
    return nullptr;
}

}  // namespace bench
