#pragma once
// libxml2's xmllint, an independent reader of the saved project files.

#include <string>

// Whether xmllint finds the file well-formed.
bool XmlWellFormed(const std::string& file);
// The text that `xmllint --xpath <expression>` prints; empty when it finds nothing.
std::string XmlXPath(const std::string& file, const std::string& expression);
