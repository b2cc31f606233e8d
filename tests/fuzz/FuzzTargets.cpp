/*
 * Maps a text name to each fuzz entry function, so that a caller can pick an entry by name or run
 * through the whole list. The names are the functions' own names in snake case, for example
 * signInReply under "sign_in_reply". The table is built on the first call to targets() and shared
 * by later ones. The libFuzzer programs call their entry directly and do not go through it, so a
 * new entry must be added here as well to be found by name.
 */
#include "tests/fuzz/FuzzEntries.h"

namespace fuzz {

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"xml_reply", &xmlReply},         {"soap_collector", &soapCollector}, {"json_reply", &jsonReply},
        {"store_filter", &storeFilter},   {"safe_file_name", &safeFileName},  {"text_helpers", &textHelpers},
        {"decipher", &decipher},
        {"reading_list", &readingList},   {"html_text", &htmlText},           {"property_list", &propertyList},
        {"gb18030", &gb18030},            {"report_list", &reportList},       {"member_list", &memberList},
        {"reading_upload", &readingUpload}, {"report_detail", &reportDetail}, {"interpretation", &interpretation},
        {"picture", &picture},            {"push_payload", &pushPayload},     {"device_bindings", &deviceBindings},
        {"community_reply", &communityReply}, {"chat_message", &chatMessage},   {"gene_report", &geneReport},
        {"feedback", &feedback},          {"wallet_reply", &walletReply},     {"news_record", &newsRecord},
        {"ency_section", &encySection},
        {"diet_reply", &dietReply},       {"baike_reply", &baikeReply},       {"doctor_reply", &doctorReply},
        {"clinical_rows", &clinicalRows}, {"image_report", &imageReport},     {"sign_in_reply", &signInReply},
        {"wallet_calls", &walletCalls},   {"community_calls", &communityCalls},
        {"stored_secrets", &storedSecrets}, {"stored_defaults", &storedDefaults}, {"member_store", &memberStore},
        {"archive_calls", &archiveCalls},
        {"home_messages", &homeMessages},
        {"message_centre", &messageCentre},
        {"self_test", &selfTest},
        {"share_link", &shareLink},
        {"gene_load", &geneLoad},
        {"disease_lists", &diseaseLists},
        {"exam_lists", &examLists},
        {"http_headers", &httpHeaders},
        {"url_cache", &urlCache},
        {"soap_names", &soapNames},
    };
    // The reference stays valid between calls because the vector is a function-local static;
    // callers get it const and cannot reorder it.
    return all;
}

}  // namespace fuzz
