#pragma once
// Text that the program shows only on the screen (the status bar's message pane), read from a
// screenshot by an OCR engine (tesseract), as a person reads it.

#include "harness/ScreenRegion.h"

#include <optional>
#include <string>

// The text in the region, on one line; "" when nothing could be read.
std::string ReadScreenText(const DecodedImage& shot, const ScreenRegion& region);
// The first number after the label in the text ("Distance" in "Distance=2.50 m"); nothing when
// the label or a number after it is missing.
std::optional<double> NumberAfter(const std::string& text, const std::string& label);
