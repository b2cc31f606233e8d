#pragma once
// The labels of the clinical report screens: one text in one font, colour and alignment.
#include <memory>
#include <string>

#include "platform/ui/Label.h"

namespace clinical_ui {

inline std::shared_ptr<pf::Label> label(const std::string& text, const pf::Font& font, const pf::Color& colour,
                                        pf::TextAlignment alignment = pf::TextAlignment::Left) {
    auto l = std::make_shared<pf::Label>();
    l->setText(text);
    l->setFont(font);
    l->setTextColor(colour);
    l->setTextAlignment(alignment);
    return l;
}

}  // namespace clinical_ui
