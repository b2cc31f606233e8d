#pragma once
// Fonts as the screens name them: the system font of a point size and its bold form.
// Every font resolves to the one CJK-capable family installed with the application
// (Noto Sans CJK SC), so Chinese text measures and draws with real glyph metrics.
#include <string>

namespace pf {

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };
enum class TextAlignment { Left, Center, Right, Justified, Natural };

class Font {
public:
    // The system font at 17 points, the platform's default label font.
    Font();

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    // A named font ("Helvetica", "HelveticaNeue-Bold", ...). Names containing "Bold",
    // "Heavy", "Black" or "Semibold" give the bold weight; the family is always ours.
    static Font fontWithName(std::string name, double size);

    const std::string& fontName() const { return name_; }
    // The fontconfig family the font is drawn with.
    static const std::string& familyName();
    double pointSize() const { return size_; }
    bool isBold() const { return bold_; }
    Font withSize(double size) const;

    // Metrics in points, from the font's real metrics. descender() is negative
    // (below the baseline), as the platform reports it; lineHeight() is
    // ascender() - descender().
    double ascender() const;
    double descender() const;
    double lineHeight() const;

    bool operator==(const Font& o) const { return name_ == o.name_ && size_ == o.size_ && bold_ == o.bold_; }

private:
    Font(std::string name, double size, bool bold) : name_(std::move(name)), size_(size), bold_(bold) {}
    std::string name_;
    double size_ = 17;
    bool bold_ = false;
};

}  // namespace pf
