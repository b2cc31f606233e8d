#pragma once
// The news article page: opened with a news record (at least its "ID") and the row or
// screen to tell of a changed record (a new favourite count, one more share).
//
// Stand-in until the article page is built: the right class, the properties the openers
// set, an empty page and a line saying the feature is not built yet.
#include <memory>
#include <string>

#include "news/NewsRecord.h"
#include "platform/core/DelegateRef.h"
#include "screens/QRBCustomNavigationViewController.h"

class NewsContentDetailViewController : public QRBCustomNavigationViewController {
public:
    static constexpr const char* kTitle = "资讯详情";
    NewsContentDetailViewController() : QRBCustomNavigationViewController(ScreenBar{.title = kTitle}) {
        setTitle(std::string(kTitle));
    }
    std::string className() const override { return "NewsContentDetailViewController"; }
    void buildViews() override;

    const pf::Value& model() const { return model_; }
    void setModel(pf::Value model) { model_ = std::move(model); }
    collectionNewsDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(std::weak_ptr<collectionNewsDelegate> d) { delegate_.set(std::move(d)); }

private:
    pf::Value model_;
    pf::DelegateRef<collectionNewsDelegate> delegate_;
};

// The article page opened by a news push: the same page, for the record {"ID": number}.
class PushNewsViewController : public NewsContentDetailViewController {
public:
    std::string className() const override { return "PushNewsViewController"; }
};
