/*
 * Turns a preset text into section records by walking its nested lists. A text that can't be
 * parsed, or lacks the outer list, gives an empty result, while gaps further in just leave fields
 * empty.
 */
#include "plans/QRBHealthySelfTestModle.h"

#include "platform/core/Json.h"
#include "platform/core/Value.h"

std::vector<std::shared_ptr<QRBHealthySelfTestModle>> QRBHealthySelfTestModle::sectionsFromJson(const std::string& text) {
    std::vector<std::shared_ptr<QRBHealthySelfTestModle>> sections;
    const auto root = pf::Json::parse(text);
    if (!root) return sections;
    const pf::Value* list = root->get("return_data") ? root->get("return_data")->get("list") : nullptr;
    const pf::Array* items = list ? list->array() : nullptr;
    if (!items) return sections;
    for (const pf::Value& item : *items) {
        auto section = std::make_shared<QRBHealthySelfTestModle>();
        // A section without a message is still kept, with an empty title.
        if (const pf::Value* message = item.get("message")) section->hplanTitle = message->description();
        const pf::Value* paragraphs = item.get("list");
        if (const pf::Array* rows = paragraphs ? paragraphs->array() : nullptr) {
            for (const pf::Value& row : *rows) {
                auto paragraph = std::make_shared<QRBHealthySelfTestModle>();
                // An element without "info" still becomes an empty paragraph, so the paragraphs
                // match the elements of the list one for one.
                if (const pf::Value* info = row.get("info")) paragraph->hplanInfo = info->description();
                section->infoArr.push_back(std::move(paragraph));
            }
        }
        sections.push_back(std::move(section));
    }
    return sections;
}
