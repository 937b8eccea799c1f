#pragma once

// Parameters of a process module exchanged as text: a parameter text of NAME=value lines to set
// and read them, and one declaration text per parameter for a user interface.

#include "Tarnex3/tarnex3_export.h"

#include <string>

// One parameter of a module, in declaration order.
struct SCDPPrc_ParamSpec {
    const char* name; // six characters, '@' padded
    double defaultValue;
    double minimum;
    double maximum;
    double step; // 0: any value
    int precision;
    const char* suggestions; // ';' separated
    const char* label;
    const char* description;
    const char* unit; // null: the declaration has no unit line
};

// A module: its identifier, name and description (null where it has none) and its parameters.
struct SCDPPrc_ModuleSpec {
    const char* id;
    const char* name;
    const char* description;
    const SCDPPrc_ParamSpec* params;
    int count;
};

// x within [minimum, maximum] and, unless step is 0, a whole multiple of step up to the rounding
// of decimal fractions (1.5 is a multiple of 0.1, 1.55 is not). A value that is not finite is
// never accepted.
TARNEX3_EXPORT bool CDPPrc_check_param(double x, double minimum, double maximum, double step);

// The shared module functions. fields and values list the record's doubles in declaration order.
// Parser: 0 all lines applied, n > 0 line n held the first refused value, -n line n was
// malformed, -9999 no memory.
int CDPPrc_parse_params(const char* text, const SCDPPrc_ModuleSpec& module, double* const* fields);
void CDPPrc_default_params(const SCDPPrc_ModuleSpec& module, double* const* fields);
// Writers put the text into buf, cut to size - 1 characters and terminated, and return the
// length of the whole text (for the name and description, counting the terminator).
int CDPPrc_write_params(char* buf, unsigned int size, const SCDPPrc_ModuleSpec& module, const double* values);
// index -1 the name, -2 the description, 0.. the parameter's declaration; other indices write
// nothing and return 0.
int CDPPrc_write_declaration(char* buf, unsigned int size, const SCDPPrc_ModuleSpec& module, int index);
int CDPPrc_copy_text(char* buf, unsigned int size, const std::string& text);
// printf "%.*f".
std::string CDPPrc_fixed(double value, int precision);
