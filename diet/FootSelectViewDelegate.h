#pragma once
// What the catalogue and the day meal record tell their owner: a food was picked (its
// number SWBH, its name MC and its kind FLDH, "1" a recipe and "2" a food material).
#include <string>

class FootSelectViewDelegate {
public:
    virtual ~FootSelectViewDelegate() = default;
    virtual void footDidselectedWithidentfier(const std::string& identifier, const std::string& nameStr,
                                              const std::string& FLDH) {
        (void)identifier, (void)nameStr, (void)FLDH;
    }
};
