#pragma once
// The rows of one list in a SOAP reply, read in one pass as the parser goes, without a tree
// of the reply first: Envelope / soap:Body / <method>Response / <method>Result / list / row /
// field. For the lists a page brings by the score (search hits, products), where building
// the tree would cost more than reading the rows.
//
// The reader hears of each row as it starts and of each of its fields with the field's
// text trimmed as the reply reader trims it; a field holding elements is not reported. A
// reply the pass refuses (characters XML cannot carry, a text that is no XML) makes read
// false; the caller then reads the reply's tree (SoapReply::resultOf with the row's name),
// which leaves such rows out.
#include <string_view>

#include "platform/core/Value.h"

class SoapRowPass {
public:
    class Rows {
    public:
        virtual ~Rows() = default;
        virtual void row() = 0;
        virtual void field(std::string_view name, std::string_view text) = 0;
    };

    struct Outcome {
        // The pass took the whole reply.
        bool parsed = false;
        // The method's result element was met: a reply of the method, rows or none.
        bool resultSeen = false;
    };
    static Outcome read(const pf::Bytes& data, std::string_view method, std::string_view list, std::string_view row,
                        Rows& rows);
};
