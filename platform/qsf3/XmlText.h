#pragma once

#include <string_view>

namespace KTQ::XmlText {

// An element or attribute name that an XML reader accepts.
bool IsName(std::string_view name);
// Text that can stand in an XML 1.0 document: valid UTF-8 without control characters other
// than tab, line feed and carriage return.
bool IsText(std::string_view text);

} // namespace KTQ::XmlText
