#pragma once
// The texts of the news benchmarks' replies: the demo's news (the reply catalogue's "news"
// part): its titles (each topic of each category in each angle, as the demo names its
// articles) and its tips, over and over.
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/CatalogueReplies.h"

namespace bench {

inline const pf::Array& newsList(const pf::Value* list) {
    static const pf::Array none;
    return list && list->array() ? *list->array() : none;
}

// Title i, numbered so that every title is distinct.
inline std::string newsTitle(int i) {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        const pf::Value& news = cataloguePartJson("news");
        for (const pf::Value& category : newsList(news.get("categories")))
            for (const pf::Value& topic : newsList(category.get("topics")))
                for (const pf::Value& angle : newsList(news.get("angles")))
                    if (topic.string() && angle.string()) out.push_back(*topic.string() + *angle.string());
        if (out.empty()) std::abort();
        return out;
    }();
    return all[std::size_t(i) % all.size()] + std::to_string(i);
}

// The text of tip i.
inline std::string newsTip(int i) {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        for (const pf::Value& tip : newsList(cataloguePartJson("news").get("tips")))
            out.push_back(tip.text("n_content").value_or(""));
        if (out.empty()) std::abort();
        return out;
    }();
    return all[std::size_t(i) % all.size()];
}

}  // namespace bench
