#pragma once
// Fixed measures the view helpers share with the shell.
class ViewMetrics {
public:
    // The top offset of content below the status bar.
    static constexpr double statusBarOffset = 20;
};
