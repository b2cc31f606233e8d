/*
 * Answers the gene encyclopedia's lists and detail pages from catalogue data that is loaded once
 * into static vectors. List requests are recognised by enciphering the expected parameters and
 * comparing, while detail requests are deciphered to read the number asked for. The numbers of
 * diseases and articles are not stored in the data but derived from their positions, so lists,
 * details and nameOf agree only while they use the same formula and order. The caller supplies
 * isCollected, which decides the collected mark in the details.
 */
#include "tools/GeneSearchDemoReplies.h"

#include <vector>

#include "encyclopedia/data/BaiKeNetworkService.h"
#include "services/SoapEnvelope.h"
#include "tests/support/OperatorStub.h"
#include "tools/DemoData.h"
#include "tools/DiseaseMedicineDemoReplies.h"
#include "tools/OperatorReplies.h"

namespace ops = operator_replies;

namespace gene_search_demo {
namespace {

using Request = pf::test::RecordedRequest;

// The gene-test diseases by category (with the relation cards of their genes and the
// advice) and the popular-science articles are the reply catalogue's part "gene-encyclopedia".
const pf::Value& data() { return demo_data::part("gene-encyclopedia"); }

struct Gene {
    std::string gene, site, role;
};
// One category with what its diseases share: the advice is the same for all of them, and the gene
// cards are drawn from one common pool.
struct Category {
    std::string number, name;
    std::vector<std::string> diseases;
    std::vector<Gene> genes;  // the relation cards of its diseases, three to five picked per disease
    std::string advice;
};

// Built on first use and then left unchanged, because each Disease keeps a pointer to an element
// of this vector; changing the vector later would leave those pointers dangling.
const std::vector<Category>& categories() {
    static const std::vector<Category> all = [] {
        std::vector<Category> out;
        for (const pf::Value& c : demo_data::list(data(), "categories")) {
            std::vector<Gene> genes;
            for (const pf::Value& g : demo_data::list(c, "genes")) {
                // Each gene is an array of three texts read by position: gene, site, role.
                genes.push_back({demo_data::textAt(g, 0), demo_data::textAt(g, 1), demo_data::textAt(g, 2)});
            }
            out.push_back({demo_data::text(c, "number"), demo_data::text(c, "name"), demo_data::texts(c, "diseases"),
                           std::move(genes), demo_data::text(c, "advice")});
        }
        return out;
    }();
    return all;
}

// The disease the service lists under a category it does not send.
std::string strayText(const char* key) { return demo_data::text(demo_data::member(data(), "strayDisease"), key); }

// home points into categories() and is null for the stray disease, so it has to be tested before
// use.
struct Disease {
    std::string number, name, category;
    const Category* home;
};

const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = [] {
        std::vector<Disease> out;
        // out.size() is read before the entry is added, so the first disease is JY1001 and the
        // 20th JY1020. Inserting a disease in the catalogue data shifts the numbers of all that
        // follow.
        for (const Category& c : categories())
            for (const std::string& name : c.diseases)
                out.push_back({"JY" + std::to_string(1001 + out.size()), name, c.number, &c});
        // The stray disease comes last, so it takes the number after the others without shifting
        // them. It has no home, and its advice comes from strayText.
        out.push_back({"JY" + std::to_string(1001 + out.size()), strayText("name"), strayText("category"), nullptr});
        return out;
    }();
    return all;
}

// A title and its parts, each part a heading with its text, in the order they are sent.
struct Article {
    std::string title;
    std::vector<std::pair<std::string, std::string>> parts;
};
const std::vector<Article>& articles() {
    static const std::vector<Article> all = [] {
        std::vector<Article> out;
        for (const pf::Value& a : demo_data::list(data(), "articles")) {
            Article article{demo_data::text(a, "title"), {}};
            for (const pf::Value& part : demo_data::list(a, "parts"))
                article.parts.emplace_back(demo_data::textAt(part, 0), demo_data::textAt(part, 1));
            out.push_back(std::move(article));
        }
        return out;
    }();
    return all;
}

using demo_data::xmlText;
std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, demo_data::text(demo_data::member(data(), "messages"), "listed")) + inner);
}
// Enciphers the text the client would send for this method and looks for the result in the body.
// That works only if the client's plain text matches to the character, including the order of its
// members.
bool sent(const Request& r, const std::string& method, const std::string& plain) {
    return r.bodyText().find("<SearchString>" + BaiKeNetworkService::searchString(plain, method) + "</SearchString>") !=
           std::string::npos;
}
// Matches requests whose GXSJ is empty; one with any other value is not recognised, and geneList
// then answers it with a disease list without entries.
bool listAsked(const Request& r, const char* type) {
    return sent(r, "GetJYBKList", BaiKeNetworkService::plainText({{"GXSJ", ""}, {"Type", type}}));
}
// A text member of the request's deciphered parameters ("" when absent).
std::string param(const Request& r, const std::string& method, const char* name) {
    // The method name is needed to decipher, as in sent, so the caller must pass the method the
    // request was made for.
    const pf::Value params = disease_medicine_demo::paramsOf(r, method);
    const pf::Value* v = params.get(name);
    return v && v->string() ? *v->string() : "";
}

// Tells three lists apart by their Type: categories, articles and diseases. The disease case is
// tested last, so that whatever is not recognised ends in the empty list.
std::string geneList(const Request& r) {
    if (listAsked(r, "JYJBFL")) {
        std::string rows;
        for (const Category& c : categories())
            rows += demo_data::reply("gene-search-category", {{"JYJBFLBH", xmlText(c.number)}, {"JYJBFLMC", xmlText(c.name)}});
        return result("GetJYBKList", demo_data::reply("gene-search-categories", {{"rows", rows}}));
    }
    if (listAsked(r, "JYKP")) {
        std::string rows;
        // SX counts from 1 while the number starts at KP101, so the third article has SX 3 and
        // number KP103.
        for (std::size_t i = 0; i < articles().size(); ++i)
            rows += demo_data::reply("gene-search-article", {{"SX", std::to_string(i + 1)},
                                                             {"JYKPBT", xmlText(articles()[i].title)},
                                                             {"JYKPBH", "KP" + std::to_string(101 + i)}});
        return result("GetJYBKList", demo_data::reply("gene-search-articles", {{"rows", rows}}));
    }
    // The template is filled without its "list" value here, whereas the full answer below puts the
    // rows into that place.
    if (!listAsked(r, "JYJB")) return result("GetJYBKList", demo_data::reply("gene-search-diseases"));
    std::string rows;
    for (const Disease& d : diseases())
        rows += demo_data::reply("gene-search-disease", {{"JYJBBH", xmlText(d.number)},
                                                         {"JYJBMC", xmlText(d.name)},
                                                         {"JYJBFLBH", xmlText(d.category)}});
    return result("GetJYBKList", demo_data::reply("gene-search-diseases",
                                                  {{"list", demo_data::reply("gene-search-disease-list", {{"rows", rows}})}}));
}

// Gives "1" just for a known user who has collected the entry. "(null)" is what an Objective-C
// format prints for a missing object, so that text counts as no user, and isCollected is then not
// asked.
std::string collectedFlag(const std::string& user, bool (*isCollected)(const std::string&, const std::string&),
                          const char* type, const std::string& number) {
    return !user.empty() && user != "(null)" && isCollected(type, number) ? "1" : "0";
}

// Searches by position rather than by number alone, because the position i also decides how many
// cards a disease gets and where they start.
std::string geneDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = param(r, "GetJYJBXXModel", "JYJBBH");
    for (std::size_t i = 0; i < diseases().size(); ++i) {
        const Disease& d = diseases()[i];
        if (d.number != number) continue;
        std::string cards;
        if (d.home && !d.home->genes.empty()) {
            // Gives three, four or five cards by position, but not more than the category has
            // genes, so that no gene is repeated within a record.
            const std::size_t count = std::min<std::size_t>(d.home->genes.size(), 3 + i % 3);
            for (std::size_t k = 0; k < count; ++k) {
                // Starts at gene i and wraps around: the disease at position 4 gets four cards,
                // and from a pool of six genes these are 4, 5, 0 and 1. Neighbouring diseases
                // therefore show different selections.
                const Gene& g = d.home->genes[(i + k) % d.home->genes.size()];
                cards += demo_data::reply("gene-search-gene",
                                          {{"JY", xmlText(g.gene)}, {"WD", xmlText(g.site)}, {"JYGNMS", xmlText(g.role)}});
            }
        }
        const std::string advice = d.home ? d.home->advice : strayText("advice");
        return result("GetJYJBXXModel",
                      demo_data::reply("gene-search-detail",
                                       {{"JYJBBH", xmlText(d.number)},
                                        {"JYJBMC", xmlText(d.name)},
                                        {"genes", cards.empty() ? "" : demo_data::reply("gene-search-genes", {{"rows", cards}})},
                                        {"JKJY", xmlText(advice)},
                                        {"IsSC", collectedFlag(param(r, "GetJYJBXXModel", "UserID"), isCollected, "0", d.number)}}));
    }
    // An unknown number still gets a successful answer, with no record in it.
    return result("GetJYJBXXModel", "");
}

// Finds the article by making each position's number again and comparing; an unknown number gives
// a successful answer without parts.
std::string articleDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string asked = param(r, "GetJYKPMXList", "JYKPMXBH");
    for (std::size_t i = 0; i < articles().size(); ++i) {
        const std::string number = "KP" + std::to_string(101 + i);
        if (number != asked) continue;
        std::string parts;
        for (const auto& [title, text] : articles()[i].parts)
            parts += demo_data::reply("gene-search-article-part", {{"MC", xmlText(title)}, {"NR", xmlText(text)}});
        // The type "5" handed to collectedFlag is the one nameOf uses for articles, as "0" is for
        // diseases.
        return result("GetJYKPMXList",
                      demo_data::reply("gene-search-article-detail",
                                       {{"IsSC", collectedFlag(param(r, "GetJYKPMXList", "UserID"), isCollected, "5", number)},
                                        {"rows", parts}}));
    }
    return result("GetJYKPMXList", "");
}

}  // namespace

// Takes only SOAP requests to this service, and gives nothing for its other methods, so that the
// caller can pass those on.
std::optional<pf::test::LoopbackAnswer> answer(const Request& r,
                                               bool (*isCollected)(const std::string&, const std::string&)) {
    if (!r.header("SOAPAction") || r.path.find("BK_XXCX.asmx") == std::string::npos) return std::nullopt;
    const std::string method = pf::test::OperatorStub::methodOf(r);
    std::string body;
    if (method == "GetJYBKList") body = geneList(r);
    else if (method == "GetJYJBXXModel") body = geneDetail(r, isCollected);
    else if (method == "GetJYKPMXList") body = articleDetail(r, isCollected);
    else return std::nullopt;
    return pf::test::LoopbackAnswer{200, "text/xml; charset=utf-8", std::move(body), {}, 0};
}

// Searches the same lists with the same numbering as the replies. The type has to fit: a disease
// number asked for with type "5" gives nothing.
std::optional<std::string> nameOf(const std::string& type, const std::string& number) {
    if (type == "0")
        for (const Disease& d : diseases())
            if (d.number == number) return d.name;
    if (type == "5")
        for (std::size_t i = 0; i < articles().size(); ++i)
            if ("KP" + std::to_string(101 + i) == number) return articles()[i].title;
    return std::nullopt;
}

}  // namespace gene_search_demo
