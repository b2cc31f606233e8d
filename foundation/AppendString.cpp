#include "foundation/AppendString.h"

std::string AppendString::appendStringEncodeURLWithString(const std::string& text) { return text; }
