#pragma once
// Prepares a web-page share: every target of the share kit's default data gets the same
// title and page address, so that the sheet the caller presents next sends them alike.
#include <string>

class UMShare {
public:
    static void shareWithTitle(const std::string& title, const std::string& webUrl);
};
