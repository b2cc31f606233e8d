#pragma once
// The shell's network-activity overlay: a dark rounded box with a white spinner in the
// middle of a clear full-area view; it also forwards to the process-wide progress ring.
#include <memory>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Label.h"

class ActivityIndicatorView : public pf::View {
public:
    explicit ActivityIndicatorView(pf::Rect frame);
    std::string className() const override { return "ActivityIndicatorView"; }

    void start();
    void stop();
    void show();
    void dismiss();
    // Makes the overlay visible and shows the ring; hides it and dismisses the ring.
    void startAnimating();
    void stopAnimating();
    // Shows the ring when it is not showing yet.
    static void startAnimatingRing();
    static void stopAnimatingRing();

    std::shared_ptr<pf::ActivityIndicatorView> myActivityIndicatorView() const { return spinner_; }

private:
    std::shared_ptr<pf::ActivityIndicatorView> spinner_;
};
