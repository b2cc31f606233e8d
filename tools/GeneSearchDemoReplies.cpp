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
struct Category {
    std::string number, name;
    std::vector<std::string> diseases;
    std::vector<Gene> genes;  // the relation cards of its diseases, three to five picked per disease
    std::string advice;
};

const std::vector<Category>& categories() {
    static const std::vector<Category> all = [] {
        std::vector<Category> out;
        for (const pf::Value& c : demo_data::list(data(), "categories")) {
            std::vector<Gene> genes;
            for (const pf::Value& g : demo_data::list(c, "genes")) {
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

struct Disease {
    std::string number, name, category;
    const Category* home;
};

const std::vector<Disease>& diseases() {
    static const std::vector<Disease> all = [] {
        std::vector<Disease> out;
        for (const Category& c : categories())
            for (const std::string& name : c.diseases)
                out.push_back({"JY" + std::to_string(1001 + out.size()), name, c.number, &c});
        out.push_back({"JY" + std::to_string(1001 + out.size()), strayText("name"), strayText("category"), nullptr});
        return out;
    }();
    return all;
}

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

std::string esc(const std::string& s) { return SoapEnvelope::escape(s); }
std::string field(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + esc(value) + "</" + name + ">";
}
std::string result(const std::string& method, const std::string& inner) {
    return ops::soap(method, ops::status(0, "成功") + inner);
}
bool sent(const Request& r, const std::string& method, const std::string& plain) {
    return r.bodyText().find("<SearchString>" + BaiKeNetworkService::searchString(plain, method) + "</SearchString>") !=
           std::string::npos;
}
bool listAsked(const Request& r, const char* type) {
    return sent(r, "GetJYBKList", BaiKeNetworkService::plainText({{"GXSJ", ""}, {"Type", type}}));
}
// A text member of the request's deciphered parameters ("" when absent).
std::string param(const Request& r, const std::string& method, const char* name) {
    const pf::Value params = disease_medicine_demo::paramsOf(r, method);
    const pf::Value* v = params.get(name);
    return v && v->string() ? *v->string() : "";
}

std::string geneList(const Request& r) {
    if (listAsked(r, "JYJBFL")) {
        std::string rows;
        for (const Category& c : categories())
            rows += "<BK_JYJBFL>" + field("JYJBFLBH", c.number) + field("JYJBFLMC", c.name) + "</BK_JYJBFL>";
        return result("GetJYBKList", "<JYJBFLList>" + rows + "</JYJBFLList>");
    }
    if (listAsked(r, "JYKP")) {
        std::string rows;
        for (std::size_t i = 0; i < articles().size(); ++i)
            rows += "<BK_JYKPLB>" + field("SX", std::to_string(i + 1)) + field("JYKPBT", articles()[i].title) +
                    field("JYKPBH", "KP" + std::to_string(101 + i)) + "</BK_JYKPLB>";
        return result("GetJYBKList", "<JYKPList>" + rows + "</JYKPList>");
    }
    if (!listAsked(r, "JYJB")) return result("GetJYBKList", "<GXSJ>2016-06-01 08:00:00</GXSJ>");
    std::string rows;
    for (const Disease& d : diseases())
        rows += "<BK_JYJBXX>" + field("JYJBBH", d.number) + field("JYJBMC", d.name) + field("JYJBFLBH", d.category) +
                "</BK_JYJBXX>";
    return result("GetJYBKList", "<GXSJ>2016-06-01 08:00:00</GXSJ><JYJBList>" + rows + "</JYJBList>");
}

std::string collectedFlag(const std::string& user, bool (*isCollected)(const std::string&, const std::string&),
                          const char* type, const std::string& number) {
    return !user.empty() && user != "(null)" && isCollected(type, number) ? "1" : "0";
}

std::string geneDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string number = param(r, "GetJYJBXXModel", "JYJBBH");
    for (std::size_t i = 0; i < diseases().size(); ++i) {
        const Disease& d = diseases()[i];
        if (d.number != number) continue;
        std::string cards;
        if (d.home && !d.home->genes.empty()) {
            const std::size_t count = std::min<std::size_t>(d.home->genes.size(), 3 + i % 3);
            for (std::size_t k = 0; k < count; ++k) {
                const Gene& g = d.home->genes[(i + k) % d.home->genes.size()];
                cards += "<BK_JYJBGX>" + field("JY", g.gene) + field("WD", g.site) + field("JYGNMS", g.role) + "</BK_JYJBGX>";
            }
        }
        const std::string advice = d.home ? d.home->advice : strayText("advice");
        return result("GetJYJBXXModel",
                      "<JYJBXX>" + field("JYJBBH", d.number) + field("JYJBMC", d.name) +
                          field("JJ", "本检测通过分析与" + d.name + "相关的基因位点，评估您患" + d.name +
                                          "的遗传风险。检测结果仅供参考，不能代替医生的诊断。") +
                          (cards.empty() ? "" : "<JYJBGX>" + cards + "</JYJBGX>") + field("JKJY", advice) +
                          field("IsSC", collectedFlag(param(r, "GetJYJBXXModel", "UserID"), isCollected, "0", d.number)) + "</JYJBXX>");
    }
    return result("GetJYJBXXModel", "");
}

std::string articleDetail(const Request& r, bool (*isCollected)(const std::string&, const std::string&)) {
    const std::string asked = param(r, "GetJYKPMXList", "JYKPMXBH");
    for (std::size_t i = 0; i < articles().size(); ++i) {
        const std::string number = "KP" + std::to_string(101 + i);
        if (number != asked) continue;
        std::string parts;
        for (const auto& [title, text] : articles()[i].parts)
            parts += "<JYKPMXModel>" + field("MC", title) + field("NR", text) + "</JYKPMXModel>";
        return result("GetJYKPMXList", field("IsSC", collectedFlag(param(r, "GetJYKPMXList", "UserID"), isCollected, "5", number)) + "<JYKPMXList>" +
                                           parts + "</JYKPMXList>");
    }
    return result("GetJYKPMXList", "");
}

}  // namespace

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
