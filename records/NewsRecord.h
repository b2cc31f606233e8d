#pragma once
// The news record: one news item of a list, as the news services hand it out (a
// dictionary): "ID", "CategoryID", "Title", "Style" ("IMG" a picture article, "TXT" a text
// article), "Author", "Favorite" {"Count", "Have"}, "Time", "Images" {"Small", "Large"},
// "FXCS" (shares) and "Description". The news calls read it once into a NewsRecord, which
// the news tab, its cache, its rows, the article page and the other features' lists pass
// between them.
//
// collectionNewsDelegate is how the article page hands a changed record (a new favourite
// count, one more share) back to whoever opened it; ShareNewsDelegate tells the
// favourites list of a share.
#include <optional>
#include <string>
#include <vector>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"

// A reply's scalar kept as the reply wrote it (a text, a number or a flag), for a value the
// server is sent back in its own form; text() is the text, a number's decimal text or "1" /
// "0" for a flag.
struct KeptScalar {
    pf::Value scalar;

    // The scalar under a member; none for a missing key, a null or a list or dictionary.
    static std::optional<KeptScalar> of(const pf::Value* value);
    static KeptScalar flag(bool on) { return KeptScalar{pf::Value(on)}; }
    static KeptScalar ofText(std::string text) { return KeptScalar{pf::Value(std::move(text))}; }
    // The value as the reply wrote it.
    const pf::Value& value() const { return scalar; }
    std::string text() const { return scalar.string() ? *scalar.string() : scalar.description(); }
    std::int64_t integer() const { return scalar.intValue(); }
    bool operator==(const KeptScalar&) const = default;
};

namespace news_record {

// What the news calls are signed with: the member number of the sign-in reply, the mobile
// standing for the password and the device tag; signed out, both member values go as
// empty texts.
struct Signing {
    std::optional<std::string> HYBH, password, rand;
};
Signing signing();

}  // namespace news_record

// A news record read once: each text as the record wrote it (a number as its decimal text),
// absent where the record has none; the ID kept as it came (the article page sends it back
// to the server in that form).
struct NewsRecord {
    using Text = std::optional<std::string>;
    struct Favourite {
        Text Count;
        // Whether the signed-in member keeps it among his favourites.
        bool Have = false;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("Count", Count), fill("Have", Have);
        }
        bool operator==(const Favourite&) const = default;
    };
    struct Pictures {
        Text Small, Large;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("Small", Small), fill("Large", Large);
        }
        bool operator==(const Pictures&) const = default;
    };

    std::optional<KeptScalar> ID;
    Text CategoryID, Title, Style, Author, Time, Description, FXCS;
    Favourite Favorite;
    Pictures Images;

    // The keys read as texts and records; "ID" is read apart, in its own form.
    template <class Fill>
    void fields(const Fill& fill) {
        fill("CategoryID", CategoryID), fill("Title", Title), fill("Style", Style), fill("Author", Author);
        fill("Time", Time), fill("Description", Description), fill("FXCS", FXCS);
        fill("Favorite", Favorite), fill("Images", Images);
    }
    static NewsRecord read(const pf::Value& record);
    // The records of a list (entries that are not dictionaries left out).
    static std::vector<NewsRecord> readList(const pf::Array& list);
    // A record of an ID alone, given as text (a pushed article's number).
    static NewsRecord withID(const std::string& id);

    // The ID's text ("" for none), as requests that take it as text send it.
    std::string idText() const { return ID ? ID->text() : std::string(); }
    // The date a list row shows: the text of "Time" before its first blank (all of it when
    // it has none).
    std::string shownDate() const;
    // The counts a list row shows; a count the record does not carry shows as "0".
    std::string favouriteCount() const;
    std::string shareCount() const;
    bool operator==(const NewsRecord&) const = default;
};

class collectionNewsDelegate {
public:
    virtual ~collectionNewsDelegate() = default;
    virtual void collectionNewsChangeTheNewsInfomation(const NewsRecord& news) { (void)news; }
};

// How the article page tells the news-favourites list of one more share.
class ShareNewsDelegate {
public:
    virtual ~ShareNewsDelegate() = default;
    virtual void shareNewsCountChanged(const NewsRecord& news) { (void)news; }
};
