#include "platform/gfx/Font.h"

#include <pango/pangocairo.h>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/gfx/TextMeasure.h"

namespace pf {

namespace {

struct Metrics {
    double ascent = 0, descent = 0;
};

// Metrics depend only on weight and size; measuring them needs a layout, so they are
// kept once found.
Metrics metricsFor(const Font& font) {
    static std::mutex mutex;
    static std::map<std::pair<bool, double>, Metrics> cache;
    auto key = std::make_pair(font.isBold(), font.pointSize());
    // Cells ask the same font over and over: the last answer on this thread comes first.
    thread_local std::optional<std::pair<std::pair<bool, double>, Metrics>> last;
    if (last && last->first == key) return last->second;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto it = cache.find(key);
        if (it != cache.end()) {
            last.emplace(key, it->second);
            return it->second;
        }
    }
    // The baseline and logical height of an empty line are exactly the font's ascent
    // and ascent + descent as the layout stacks lines, so labels and metrics agree.
    TextLayout layout(nullptr, std::string(), font, TextLayout::Options{});
    Metrics m;
    m.ascent = pango_layout_get_baseline(layout.pango()) / double(PANGO_SCALE);
    m.descent = layout.size().height - m.ascent;
    std::lock_guard<std::mutex> lock(mutex);
    cache[key] = m;
    return m;
}

bool nameIsBold(const std::string& name) {
    for (const char* w : {"Bold", "Heavy", "Black", "Semibold"})
        if (name.find(w) != std::string::npos) return true;
    return false;
}

}  // namespace

Font::Font() : name_(".SystemFont"), size_(17), bold_(false) {}

Font Font::systemFont(double size) { return Font(".SystemFont", size, false); }

Font Font::boldSystemFont(double size) { return Font(".SystemFont-Bold", size, true); }

Font Font::fontWithName(std::string name, double size) {
    bool bold = nameIsBold(name);
    return Font(std::move(name), size, bold);
}

const std::string& Font::familyName() {
    static const std::string family = "Noto Sans CJK SC";
    return family;
}

Font Font::withSize(double size) const { return Font(name_, size, bold_); }

double Font::ascender() const { return metricsFor(*this).ascent; }

double Font::descender() const { return -metricsFor(*this).descent; }

double Font::lineHeight() const {
    Metrics m = metricsFor(*this);
    return m.ascent + m.descent;
}

}  // namespace pf
