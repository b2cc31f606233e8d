#pragma once
// The view tree as indented text: one line per view with its class name, frame, the
// texts it shows, where it is scrolled to (when off its origin) and whether it is hidden.
// Used by tests and by the application runner.
#include <string>

namespace pf {

class View;

// Each line: "<indent>Class (x,y,w,h) "text" [scrolled to (x,y)] [hidden]"; subviews indented
// by two spaces.
std::string describeView(const View& view, int indent = 0);

}  // namespace pf
