#pragma once
// The news record: one news item of a list, as the news services hand it out (a
// dictionary): "ID", "CategoryID", "Title", "Style" ("IMG" a picture article, "TXT" a text
// article), "Author", "Favorite" {"Count"}, "Time", "Images" {"Small", "Large"}, "FXCS"
// (shares) and "Description". The news tab, its cache, its rows, the article page and the
// other features' lists pass it between them as it came; what it shows is read from it once
// into a NewsRecord.
//
// collectionNewsDelegate is how the article page hands a changed record (a new favourite
// count, one more share) back to whoever opened it; ShareNewsDelegate tells the
// favourites list of a share.
#include <optional>
#include <string>

#include "foundation/KeyValueFiller.h"
#include "platform/core/Value.h"

class collectionNewsDelegate {
public:
    virtual ~collectionNewsDelegate() = default;
    virtual void collectionNewsChangeTheNewsInfomation(const pf::Value& news) { (void)news; }
};

// How the article page tells the news-favourites list of one more share.
class ShareNewsDelegate {
public:
    virtual ~ShareNewsDelegate() = default;
    virtual void shareNewsCountChanged(const pf::Value& news) { (void)news; }
};

namespace news_record {

// What the news calls are signed with: the member number of the sign-in reply, the mobile
// standing for the password and the device tag; signed out, both member values go as
// empty texts.
struct Signing {
    std::optional<std::string> HYBH, password, rand;
};
Signing signing();

// A member's value as text: texts as they are, numbers in decimal; empty when missing.
std::string text(const pf::Value& record, const char* key);

}  // namespace news_record

// A news record read once: each text as the record wrote it (a number as its decimal text),
// absent where the record has none.
struct NewsRecord {
    using Text = std::optional<std::string>;
    struct Favourite {
        Text Count;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("Count", Count);
        }
    };
    struct Pictures {
        Text Small, Large;
        template <class Fill>
        void fields(const Fill& fill) {
            fill("Small", Small), fill("Large", Large);
        }
    };

    Text ID, CategoryID, Title, Style, Author, Time, Description, FXCS;
    Favourite Favorite;
    Pictures Images;

    template <class Fill>
    void fields(const Fill& fill) {
        fill("ID", ID), fill("CategoryID", CategoryID), fill("Title", Title), fill("Style", Style);
        fill("Author", Author), fill("Time", Time), fill("Description", Description), fill("FXCS", FXCS);
        fill("Favorite", Favorite), fill("Images", Images);
    }
    static NewsRecord read(const pf::Value& record) { return KeyValueFiller::fill<NewsRecord>(record); }

    // The date a list row shows: the text of "Time" before its first blank (all of it when
    // it has none).
    std::string shownDate() const;
    // The counts a list row shows; a count the record does not carry shows as "0".
    std::string favouriteCount() const;
    std::string shareCount() const;
};
