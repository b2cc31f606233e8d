#include "foundation/StorePredicate.h"

#include <cctype>
#include <charconv>
#include <cstring>

#include "foundation/ManagedObject.h"
#include "foundation/StoreSql.h"
#include "platform/core/Limits.h"

struct StorePredicate::Node {
    enum class Kind { And, Or, Not, Compare, Constant };
    enum class Op { Eq, Ne, Lt, Le, Gt, Ge };
    Kind kind = Kind::Constant;
    bool constant = true;
    // The operands of And / Or (a chain of one operator is one node) and of Not.
    std::vector<std::shared_ptr<const Node>> operands;
    std::string key;
    Op op = Op::Eq;
    pf::Value operand;
};

namespace {

using Node = StorePredicate::Node;

int typeRank(const pf::Value& v) {
    if (v.isNull()) return 0;
    if (v.isNumber()) return 1;
    if (v.isString()) return 2;
    return 3;
}

class Parser {
public:
    Parser(const std::string& text, const pf::Array& args) : s_(text), args_(args) {}

    std::shared_ptr<const Node> parse(std::string* error) {
        auto node = parseOr();
        skipSpace();
        if (node && pos_ != s_.size()) fail("unexpected text at " + std::to_string(pos_));
        if (!error_.empty()) {
            *error = error_;
            return nullptr;
        }
        return node;
    }

private:
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }
    void skipSpace() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    bool symbol(const char* sym) {
        skipSpace();
        std::size_t n = std::strlen(sym);
        if (s_.compare(pos_, n, sym) == 0) {
            pos_ += n;
            return true;
        }
        return false;
    }
    // A word (case-insensitive) standing on its own.
    bool word(const char* w) {
        skipSpace();
        std::size_t n = std::strlen(w);
        if (pos_ + n > s_.size()) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::toupper(static_cast<unsigned char>(s_[pos_ + i])) != w[i]) return false;
        if (pos_ + n < s_.size()) {
            unsigned char next = static_cast<unsigned char>(s_[pos_ + n]);
            if (std::isalnum(next) || next == '_') return false;
        }
        pos_ += n;
        return true;
    }
    // A chain "a || b || c" is one node with three operands, so that long chains nest
    // no deeper than one condition.
    template <class Next, class Joiner>
    std::shared_ptr<const Node> chain(Node::Kind kind, Next next, Joiner joiner) {
        auto first = next();
        if (!first || !joiner()) return first;
        auto n = std::make_shared<Node>();
        n->kind = kind;
        n->operands.push_back(std::move(first));
        do {
            auto operand = next();
            if (!operand) return nullptr;
            n->operands.push_back(std::move(operand));
        } while (joiner());
        return n;
    }
    std::shared_ptr<const Node> parseOr() {
        return chain(Node::Kind::Or, [this] { return parseAnd(); }, [this] { return symbol("||") || word("OR"); });
    }
    std::shared_ptr<const Node> parseAnd() {
        return chain(Node::Kind::And, [this] { return parseNot(); }, [this] { return symbol("&&") || word("AND"); });
    }
    // Parentheses and negations nest; deeper than the readers' limit is a parse failure.
    bool enter() {
        if (++depth_ > pf::kMaxNestingDepth) {
            fail("nested too deeply");
            return false;
        }
        return true;
    }
    std::shared_ptr<const Node> parseNot() {
        skipSpace();
        if ((s_.compare(pos_, 1, "!") == 0 && s_.compare(pos_, 2, "!=") != 0 && symbol("!")) || word("NOT")) {
            if (!enter()) return nullptr;
            auto inner = parseNot();
            --depth_;
            if (!inner) return nullptr;
            auto n = std::make_shared<Node>();
            n->kind = Node::Kind::Not;
            n->operands.push_back(std::move(inner));
            return n;
        }
        return parsePrimary();
    }
    std::shared_ptr<const Node> parsePrimary() {
        if (symbol("(")) {
            if (!enter()) return nullptr;
            auto inner = parseOr();
            --depth_;
            if (!inner) return nullptr;
            if (!symbol(")")) {
                fail("missing )");
                return nullptr;
            }
            return inner;
        }
        const bool isTrue = word("TRUEPREDICATE");
        if (isTrue || word("FALSEPREDICATE")) {
            auto n = std::make_shared<Node>();
            n->constant = isTrue;
            return n;
        }
        auto n = std::make_shared<Node>();
        n->kind = Node::Kind::Compare;
        if (!parseKey(&n->key)) return nullptr;
        if (symbol("==") || symbol("=")) n->op = Node::Op::Eq;
        else if (symbol("!=") || symbol("<>")) n->op = Node::Op::Ne;
        else if (symbol("<=") || symbol("=<")) n->op = Node::Op::Le;
        else if (symbol(">=") || symbol("=>")) n->op = Node::Op::Ge;
        else if (symbol("<")) n->op = Node::Op::Lt;
        else if (symbol(">")) n->op = Node::Op::Gt;
        else {
            fail("expected a comparison after " + n->key);
            return nullptr;
        }
        if (!parseOperand(&n->operand)) return nullptr;
        return n;
    }
    bool nextArgument(pf::Value* out) {
        if (arg_ >= args_.size()) {
            fail("too few arguments");
            return false;
        }
        *out = args_[arg_++];
        return true;
    }
    bool parseKey(std::string* key) {
        skipSpace();
        if (symbol("%K")) {
            pf::Value v;
            if (!nextArgument(&v)) return false;
            if (!v.isString()) {
                fail("%K needs a text");
                return false;
            }
            *key = *v.string();
            return true;
        }
        std::size_t start = pos_;
        while (pos_ < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_')) ++pos_;
        if (start == pos_) {
            fail("expected a key at " + std::to_string(pos_));
            return false;
        }
        *key = s_.substr(start, pos_ - start);
        return true;
    }
    bool parseOperand(pf::Value* out) {
        skipSpace();
        for (const char* token : {"%@", "%lld", "%ld", "%d", "%i", "%f"}) {
            if (symbol(token)) return nextArgument(out);
        }
        if (pos_ < s_.size() && (s_[pos_] == '\'' || s_[pos_] == '"')) {
            char quote = s_[pos_++];
            std::string text;
            while (pos_ < s_.size() && s_[pos_] != quote) {
                if (s_[pos_] == '\\' && pos_ + 1 < s_.size()) ++pos_;
                text += s_[pos_++];
            }
            if (pos_ >= s_.size()) {
                fail("unterminated text");
                return false;
            }
            ++pos_;
            *out = pf::Value(text);
            return true;
        }
        if (word("NIL") || word("NULL")) {
            *out = pf::Value();
            return true;
        }
        if (word("YES") || word("TRUE")) {
            *out = pf::Value(true);
            return true;
        }
        if (word("NO") || word("FALSE")) {
            *out = pf::Value(false);
            return true;
        }
        std::size_t start = pos_;
        if (pos_ < s_.size() && (s_[pos_] == '-' || s_[pos_] == '+')) ++pos_;
        bool dot = false;
        while (pos_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[pos_])) || (s_[pos_] == '.' && !dot))) {
            if (s_[pos_] == '.') dot = true;
            ++pos_;
        }
        // A literal that is no number ("-.") or does not fit is a parse failure, never a throw.
        const char* first = s_.data() + start;
        const char* last = s_.data() + pos_;
        if (first < last && *first == '+') ++first;
        std::from_chars_result read{};
        if (dot) {
            double d = 0;
            read = std::from_chars(first, last, d);
            *out = pf::Value(d);
        } else {
            std::int64_t i = 0;
            read = std::from_chars(first, last, i);
            *out = pf::Value(i);
        }
        if (first == last || read.ec != std::errc() || read.ptr != last) {
            fail("expected a value at " + std::to_string(start));
            return false;
        }
        return true;
    }

    const std::string& s_;
    const pf::Array& args_;
    std::size_t pos_ = 0;
    std::size_t arg_ = 0;
    std::size_t depth_ = 0;
    std::string error_;
};

using store_sql::quoted;

bool nodeToSql(const Node& n, const EntityDescription& entity, std::string* sql, pf::Array* values) {
    switch (n.kind) {
        case Node::Kind::Constant: *sql += n.constant ? "1" : "0"; return true;
        case Node::Kind::Not:
            *sql += "NOT (";
            if (!nodeToSql(*n.operands.front(), entity, sql, values)) return false;
            *sql += ")";
            return true;
        case Node::Kind::And:
        case Node::Kind::Or:
            for (std::size_t i = 0; i < n.operands.size(); ++i) {
                if (i > 0) *sql += n.kind == Node::Kind::And ? " AND " : " OR ";
                *sql += "(";
                if (!nodeToSql(*n.operands[i], entity, sql, values)) return false;
                *sql += ")";
            }
            return true;
        case Node::Kind::Compare: break;
    }
    const AttributeDescription* attr = entity.attribute(n.key);
    if (!attr) return false;
    const std::string col = quoted(attr->name);
    pf::Value v = coerceToAttribute(n.operand, attr->type);
    if (v.isNull()) {
        // Only equality means anything against nil; ordering against nil matches nothing.
        if (n.op == Node::Op::Eq) *sql += col + " IS NULL";
        else if (n.op == Node::Op::Ne) *sql += col + " IS NOT NULL";
        else *sql += "0";
        return true;
    }
    static const char* ops[] = {"=", "<>", "<", "<=", ">", ">="};
    if (n.op == Node::Op::Ne) *sql += "(" + col + " <> ? OR " + col + " IS NULL)";
    else *sql += col + " " + ops[static_cast<int>(n.op)] + " ?";
    values->push_back(std::move(v));
    return true;
}

bool nodeEvaluate(const Node& n, const EntityDescription& entity, const ManagedObject& object) {
    switch (n.kind) {
        case Node::Kind::Constant: return n.constant;
        case Node::Kind::Not: return !nodeEvaluate(*n.operands.front(), entity, object);
        case Node::Kind::And:
            for (const auto& operand : n.operands)
                if (!nodeEvaluate(*operand, entity, object)) return false;
            return true;
        case Node::Kind::Or:
            for (const auto& operand : n.operands)
                if (nodeEvaluate(*operand, entity, object)) return true;
            return false;
        case Node::Kind::Compare: break;
    }
    const AttributeDescription* attr = entity.attribute(n.key);
    if (!attr) return false;
    pf::Value have = object.valueForKey(attr->name);
    pf::Value want = coerceToAttribute(n.operand, attr->type);
    if (want.isNull() || have.isNull()) {
        bool bothNull = want.isNull() && have.isNull();
        if (n.op == Node::Op::Eq) return bothNull;
        if (n.op == Node::Op::Ne) return !bothNull;
        return false;
    }
    int c = compareStoreValues(have, want);
    switch (n.op) {
        case Node::Op::Eq: return c == 0;
        case Node::Op::Ne: return c != 0;
        case Node::Op::Lt: return c < 0;
        case Node::Op::Le: return c <= 0;
        case Node::Op::Gt: return c > 0;
        case Node::Op::Ge: return c >= 0;
    }
    return false;
}

}  // namespace

int compareStoreValues(const pf::Value& a, const pf::Value& b) {
    int ra = typeRank(a), rb = typeRank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 1) {
        if (a.type() != pf::Value::Type::Double && b.type() != pf::Value::Type::Double) {
            auto x = a.intValue(), y = b.intValue();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        double x = a.doubleValue(), y = b.doubleValue();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (ra == 2) {
        int c = a.string()->compare(*b.string());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return 0;
}

std::shared_ptr<const StorePredicate> StorePredicate::predicateWithFormat(const std::string& format,
                                                                          pf::Array arguments) {
    auto p = std::make_shared<StorePredicate>();
    p->format_ = format;
    Parser parser(format, arguments);
    p->root_ = parser.parse(&p->error_);
    return p;
}

bool StorePredicate::toSql(const EntityDescription& entity, std::string* sql, pf::Array* values) const {
    if (!root_) return false;
    return nodeToSql(*root_, entity, sql, values);
}

bool StorePredicate::evaluate(const EntityDescription& entity, const ManagedObject& object) const {
    return root_ && nodeEvaluate(*root_, entity, object);
}
