#pragma once
// The one shared instance of a store on a file in the application's Documents folder:
// made on first use, once, also when first asked from two threads at once; forgotten by
// reset() (a test's fresh home gets a fresh store). Callers hold the store they were
// given for as long as they use it.
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/AppHome.h"

template <class Store>
class SharedStore {
public:
    static std::shared_ptr<Store> get(const char* fileName) {
        std::lock_guard lock(mutex());
        auto& s = slot();
        if (!s) s = std::make_shared<Store>((pf::AppHome::documents() / fileName).string());
        return s;
    }
    static void reset() {
        std::lock_guard lock(mutex());
        slot().reset();
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::shared_ptr<Store>& slot() {
        static std::shared_ptr<Store> s;
        return s;
    }
};
