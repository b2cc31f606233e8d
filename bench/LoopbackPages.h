#pragma once
// The operator on a loopback server for the benchmarks of lists that arrive page by page
// over the network: the replies are written before the clock and a web method answers them
// in the order they are asked for; the member is signed in; the floor fetches the same
// replies over the same server with plain libcurl and reads them with expat (ExpatPass.h).
#include <curl/curl.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/ExpatPass.h"
#include "bench/ListReplies.h"
#include "foundation/SignedInAccount.h"
#include "services/GetGUID.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "tests/support/OperatorConfiguration.h"
#include "tests/support/OperatorStub.h"

namespace bench {

// A page of these lists as shown: a 320 by 568 screen below its bar and a strip of titles.
inline constexpr double kPageWidth = 320, kPageHeight = 474;

class LoopbackPages {
public:
    explicit LoopbackPages(const std::string& name) : home_(memoryFolder(name)) {
        enterHomeOnVirtualClock(home_.path());
        auto& defaults = pf::UserDefaults::standard();
        defaults.setObject(pf::Value("1"), "isload");
        defaults.setObject(pf::Value("HY20160001"), SignedInAccount::kMemberNumberKey);
        SignedInAccount::setSignInReply(pf::Value(pf::Dict{{"HYBH", pf::Value("HY20160001")}}));
        curl_ = curl_easy_init();
        if (!curl_) std::abort();
    }
    ~LoopbackPages() { curl_easy_cleanup(curl_); }
    LoopbackPages(const LoopbackPages&) = delete;
    LoopbackPages& operator=(const LoopbackPages&) = delete;

    // From now on `method` answers `replies` one after another from the first, then the
    // last one again, on a server of its own: the server answers each connection on a
    // thread it joins when it stops, so one server for a whole run would hold thousands.
    void serve(const std::string& method, std::shared_ptr<const std::vector<std::string>> replies) {
        // A fresh web-service login key (the clock moves on as pages come), so that no
        // request signs in to the service first.
        GetGUID::RefreshGUIDWithString("GUID-1");
        op_.reset();
        op_ = std::make_unique<pf::test::OperatorStub>();
        pf::test::pointServicesAt(op_->server(), kOperatorNamespace);
        auto next = std::make_shared<std::atomic<std::size_t>>(0);
        op_->onSoap(method, [replies, next](const pf::test::RecordedRequest&) {
            const std::size_t at = std::min(next->fetch_add(1), replies->size() - 1);
            return std::optional<pf::test::OperatorStub::Reply>(pf::test::OperatorStub::Reply{(*replies)[at]});
        });
    }

    // The floor's exchange: the web method asked with a plain POST, its reply read whole.
    std::string fetch(const std::string& method) {
        std::string body;
        const std::string url = op_->server().url("InterFace/WebService/Floor.asmx");
        const std::string action = "SOAPAction: \"" + kOperatorNamespace + method + "\"";
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: text/xml; charset=utf-8");
        headers = curl_slist_append(headers, action.c_str());
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, "<PageIndex>1</PageIndex>");
        curl_easy_setopt(curl_, CURLOPT_WRITEDATA, &body);
        curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, +[](char* data, size_t, size_t n, void* to) {
            static_cast<std::string*>(to)->append(data, n);
            return n;
        });
        const CURLcode done = curl_easy_perform(curl_);
        long status = 0;
        curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        if (done != CURLE_OK || status != 200) std::abort();
        return body;
    }

    // Runs the main loop until `arrived` holds, then lets a second of the clock pass (the
    // busy indicator goes, as it does while a person reads the page).
    template <class Pred>
    static void waitFor(Pred arrived) {
        auto& loop = pf::RunLoop::main();
        if (!loop.runUntil(arrived, 60)) {
            std::fprintf(stderr, "the page did not come within a minute\n");
            std::abort();
        }
        loop.advance(1);
    }

private:
    ScopedFolder home_;
    std::unique_ptr<pf::test::OperatorStub> op_;
    CURL* curl_ = nullptr;
};

// A record element's fields as the dictionary a cell shows.
inline pf::Value fieldsOf(const XmlNode& record) {
    pf::Dict fields;
    for (const XmlNode& field : record.children) fields.set(field.name, pf::Value(field.text));
    return pf::Value(std::move(fields));
}

}  // namespace bench
