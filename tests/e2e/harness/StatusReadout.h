#pragma once
// The status bar's read-out of the position under the mouse, as the program copies it with
// Shift+F8: a row of labels and a row of values, both tab-separated ("Slice(m)", "X(m)", "Y(m)"
// over a plan view; "Line", "Depth(m)", "Time(ns)", "Position(m)" over a cross-section). The
// status bar itself is not readable from outside; its copy is what a user pastes elsewhere.

#include "harness/XSession.h"

#include <map>
#include <string>

using StatusReadout = std::map<std::string, std::string>;

// Moves the mouse onto the screen point and copies the read-out there; empty when the program
// copied nothing within the time (the point lies outside a view's data area).
StatusReadout ReadStatusAt(const XSession& session, int x, int y, std::chrono::milliseconds timeout = 60s);
// The labels and values of a Shift+F8 copy.
StatusReadout ParseStatusCopy(const std::string& text);
// A value as a number; NaN when the label is missing or its value is not a number.
double StatusNumber(const StatusReadout& readout, const std::string& label);
