/*
 * Ties nine process modules to the shared text code. A constant table per module gives the names,
 * ranges, steps and wording of its parameters, and thin wrappers pass that table on together with
 * a list of record members. List and table are matched by position alone: entry i of the list must
 * be the member that row i describes, whatever the layout of the record. Values enter a record
 * through the defaults or the parser and leave it through the writer, and nothing is kept between
 * calls. Bgsub stands apart, with no parameter rows and wrappers that do no text work.
 */
#include "Tarnex3/CdpPrcParamModules.h"
#include "Tarnex3/CdpPrcParamText.h"

#include "ktq_utils/Uid.h"

#include <cfloat>

namespace {

// Shared by the AGC and SEC2 tables, so a change here shows up in the declarations of both. The
// list does not limit input: a gain of 750 is accepted too, because the parser looks at range and
// step only.
const char* const MaxGainSuggestions = "20;50;200;500;2000;5000";

// Precision has to show every digit that the step allows, since the writer and the declaration
// both print with it. With step 0.1 and precision 1 a window of 1.5 reads back unchanged;
// precision 0 would write it as 2 and print the step itself as 0.
const SCDPPrc_ParamSpec AgcParams[] = {
    {"WINDOW", 1.5, 0.1, 1000, 0.1, 1, "1.5", "Window Width",
     "Specifies the width (time duration) of signal used to determine signal strength. Measured in units of "
     "GPR transmit pulse widths.",
     nullptr},
    {"MAXGN@", 500, 1, 32767, 1, 0, MaxGainSuggestions, "Maximum Gain",
     "Specifies the maximum applied gain. Once this value is reached, the gain will not increase further. "
     "Used "
     "to avoid excessive gain for very small signals.",
     nullptr},
};
// The closing count is typed by hand and must equal the number of rows. The shared loops run up to
// it over this table and over the wrapper's member list, so a larger count reads past both, and a
// smaller one hides the last row.
const SCDPPrc_ModuleSpec Agc{
    "AGC@@@", "AGC Gain",
    "AGC (Automatic Gain Control) applies a variable gain inversely proportional to signal strength, "
    "attempting to equalize all the signals. It is often used to enhance continuity of reflection events. "
    "Relative signal amplitude information is NOT preserved (i.e. after AGC relative signal strength between "
    "reflectors becomes meaningless).",
    AgcParams, 2};

// The padding puts the equals sign at index 6, where the parser looks for it: GAIN@@=2.50 is a
// valid line, GAIN=2.50 is malformed.
const SCDPPrc_ParamSpec ConstGainParams[] = {
    {"GAIN@@", 100, 0.01, 32767, 0.01, 2,
     "1.00;2.00;5.00;10.00;20.00;50.00;100.00;200.00;500.00;1000.00;2000.00;5000.00", "Gain",
     "Specifies the applied gain.", nullptr},
};
const SCDPPrc_ModuleSpec ConstGain{
    "CONST@", "Constant Gain", "Constant gain applies a fixed gain to signal, independent of depth or time.",
    ConstGainParams, 1};

// Steps count from zero, not from the minimum: 0.003 and 0.1 pass as 3 and 100 steps of 0.001,
// while 0.0035 is refused although it lies in range.
const SCDPPrc_ParamSpec DeseparateParams[] = {
    {"VELOC@", 0.1, 0.003, 0.3, 0.001, 3, ".1", "Velocity", "Signal velocity through medium.", "m/ns"},
};
const SCDPPrc_ModuleSpec Deseparate{"ANDSEP", "DeSeparate",
                                    "Normalize data to linear depth intervals (Antenna Deseparation).",
                                    DeseparateParams, 1};

// The unit is not null here, so the declaration gets one more line after the description, reading
// NA.
const SCDPPrc_ParamSpec DewowParams[] = {
    {"WINDOW", 1.33, 1, 500, 0.01, 2, "1.33", "Window width",
     "Defines the width of signal be allowed through Dewow filter, measured in GPR transmit pulse widths.",
     "NA"},
};
const SCDPPrc_ModuleSpec Dewow{
    "DEWOW@", "Dewow",
    "Dewow removes unwanted low frequency 'wow' from GPR trace while preserving high frequency signal. Wow "
    "is "
    "a slowly decaying low frequency signal that may be induced on the trace by the transmit signal due to "
    "proximity of transmitter and receiver, and electrical properties of ground. Data is usually Dewowed "
    "before use.",
    DewowParams, 1};

// Row order fixes the line order of the written text and the declaration indices: 0 is alpha, 1 is
// beta. Swapping the rows means swapping the member lists in the wrappers as well.
const SCDPPrc_ParamSpec WegParams[] = {
    {"ALPHA@", 1, 0.01, 100, 0.01, 2, "0.10;0.20;0.30;0.50;0.75;1.00;2.00;5.00;10.00;100.00;", "Alpha",
     "Defines 'S' shape of gain (small signals gained more than large). Decreasing Alpha increases small "
     "signal gain (and reduces large signal gain). An Alpha of 0.1, 1.0, or 100 causes small signals to be "
     "gained by 10, 2, or 1 time more than large signals.",
     nullptr},
    {"BETA@@", 0.4, 0.01, 100, 0.01, 2, "0.05;0.10;0.20;0.40;0.80;1.60;3.00;6.00;12.00", "Beta",
     "Defines linear gain as function of time. Beta = gain / ns.", nullptr},
};
const SCDPPrc_ModuleSpec Weg{"WEGGN@", "WEG Gain",
                             "WEG gain applies a linearly increasing gain (Beta) as a function of time, and "
                             "then increases the sensitivity to smaller signals by applying an S-curve gain "
                             "(Alpha).",
                             WegParams, 2};

// Step 0 switches off the multiple check, so fractions such as 2.5 are accepted. Precision 15
// keeps them in the written text, where one third becomes 0.333333333333333.
const SCDPPrc_ParamSpec MinMaxParams[] = {
    {"REDUCT", 2, 0, 2147483647, 0, 15, "", "Reduction Factor",
     "Specifies the reduction of data along axis 1 i.e. new = old/reduction.", nullptr},
};
const SCDPPrc_ModuleSpec MinMax{"MMREDU", "MinMax Reduction",
                                "Reduces data samples, maintaining the local minimum and maximum extremes.",
                                MinMaxParams, 1};

// Each row is checked alone and never against another: a start gain of 600 beside a maximum gain
// of 500 is accepted, as both lie within their own ranges.
const SCDPPrc_ParamSpec Sec2Params[] = {
    {"ATTENU", 5, 0, 1000, 0.01, 2, "0.00;1.00;2.00;5.00;10.00;20.00;50.00", "Attenuation",
     "Specifies the signal attenuation in dB/m. Increasing the attenuation leads to preferentially "
     "increasing "
     "gain for signals from deeper targets.",
     nullptr},
    {"STRTGN", 1, 0.01, 32767, 0.01, 2, "0.01;0.10;1.00;2.00;3.00;5.00;8.00", "Start Gain",
     "Start Gain specifies the initial gain value. While a start gain of < 1 can be used to reduce signal "
     "amplitudes prior to first break time, a start gain >= 1 will only apply after first break time "
     "(leaving "
     "pre-break data unchanged).",
     nullptr},
    {"MAXGN@", 500, 1, 32767, 1, 0, MaxGainSuggestions, "Maximum Gain",
     "Specifies the maximum applied gain. Once this value is reached, the gain will not increase further. "
     "Usually used to avoid excessive noise at greater depths.",
     nullptr},
};
const SCDPPrc_ModuleSpec Sec2{
    "SECCGN", "SEC2 Gain",
    "SEC2 (Spreading & Exponential Calibrated Compensation) applies an exponentially increasing gain as a "
    "function of depth. This compensates signals reflected from deeper targets for attenuation caused by "
    "spherical spreading and ohmic losses. Applying this process with suitable parameters will make the "
    "response from similar targets at different depths appear similar.",
    Sec2Params, 3};

// The datum's bounds exclude no finite number, so its step decides: 12.345 is accepted, 12.3456 is
// refused. They also make its declaration long, because each bound prints with 309 digits before
// the point.
const SCDPPrc_ParamSpec TopoShiftParams[] = {
    {"TPVELO", 0.1, 0.01, 0.3, 0.001, 3, ".100", "Velocity",
     "Specifies the velocity in metres or feet per ns for Antenna Deseparation.", nullptr},
    {"DATUM@", 0, -DBL_MAX, DBL_MAX, 0.001, 3, "0.000", "Datum",
     "Specifies the elevation in metres or feet that will correspond to time zero in our cross section.",
     nullptr},
};
const SCDPPrc_ModuleSpec TopoShift{"COMBSH", "Topo shift",
                                   "Topo shift - applies antenna deseparation, and shifts data up or down "
                                   "according to elevation information.",
                                   TopoShiftParams, 2};

// Just the identifier is used. This table is not handed to the shared parser, writer or
// declaration code, so its null pointers are not followed.
const SCDPPrc_ModuleSpec Bgsub{"BGSUB@", nullptr, nullptr, nullptr, 0};
constexpr int BgsubWindow = 10;

// Uses the same conversion that the parser applies to parameter names. Editing an id string
// changes the number by which callers recognise the module.
unsigned long uidOf(const SCDPPrc_ModuleSpec& module) {
    return KTQ::Str2UID(module.id);
}

} // namespace

unsigned long CDPPrc_agc_uid() {
    return uidOf(Agc);
}
// Stores 1.5 and 500. Call it before parsing into a fresh record, because the parser leaves alone
// each member that the text does not name or whose value it refuses.
void CDPPrc_agc_defaults(SCDPPrc_AgcParam* param) {
    double* const fields[] = {&param->window, &param->maxGain};
    CDPPrc_default_params(Agc, fields);
}
// A result other than 0 does not mean an unchanged record. For WINDOW=0 followed by a line
// MAXGN@=100 the result is 1: window keeps its old value, as 0 is below 0.1, yet maxGain becomes
// 100.
int CDPPrc_agc_parse(SCDPPrc_AgcParam* param, const char* text) {
    double* const fields[] = {&param->window, &param->maxGain};
    return CDPPrc_parse_params(text, Agc, fields);
}
// The default record gives WINDOW=1.5, a newline and MAXGN@=500. That is 21 characters, so the
// result is 21 and the buffer needs 22 bytes to hold it whole.
int CDPPrc_agc_write(char* buf, unsigned int size, const SCDPPrc_AgcParam* param) {
    const double values[] = {param->window, param->maxGain};
    return CDPPrc_write_params(buf, size, Agc, values);
}
// Index -1 writes AGC Gain and returns 9, its 8 characters plus the terminator. Indices 0 and 1
// write the two rows and return lengths without the terminator.
int CDPPrc_agc_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, Agc, index);
}
// The record is not read, so the result is 0 for any settings.
int CDPPrc_agc_edge_effect(const SCDPPrc_AgcParam*) {
    return 0;
}

unsigned long CDPPrc_const_gain_uid() {
    return uidOf(ConstGain);
}
void CDPPrc_const_gain_defaults(SCDPPrc_ConstGainParam* param) {
    double* const fields[] = {&param->gain};
    CDPPrc_default_params(ConstGain, fields);
}
// The array lives only for this call, but its entries point into the caller's record, so an
// accepted value lands there at once.
int CDPPrc_const_gain_parse(SCDPPrc_ConstGainParam* param, const char* text) {
    double* const fields[] = {&param->gain};
    return CDPPrc_parse_params(text, ConstGain, fields);
}
// Rounds in the text only: a gain of 2.348 is written as GAIN@@=2.35 and stays 2.348 in the
// record. The range is not checked here.
int CDPPrc_const_gain_write(char* buf, unsigned int size, const SCDPPrc_ConstGainParam* param) {
    const double values[] = {param->gain};
    return CDPPrc_write_params(buf, size, ConstGain, values);
}
int CDPPrc_const_gain_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, ConstGain, index);
}
int CDPPrc_const_gain_edge_effect(const SCDPPrc_ConstGainParam*) {
    return 0;
}

unsigned long CDPPrc_deseparate_uid() {
    return uidOf(Deseparate);
}
void CDPPrc_deseparate_defaults(SCDPPrc_DeseparateParam* param) {
    double* const fields[] = {&param->velocity};
    CDPPrc_default_params(Deseparate, fields);
}
// VELOC@=0.5 returns 1 and keeps the old velocity, as the upper limit is 0.3.
int CDPPrc_deseparate_parse(SCDPPrc_DeseparateParam* param, const char* text) {
    double* const fields[] = {&param->velocity};
    return CDPPrc_parse_params(text, Deseparate, fields);
}
int CDPPrc_deseparate_write(char* buf, unsigned int size, const SCDPPrc_DeseparateParam* param) {
    const double values[] = {param->velocity};
    return CDPPrc_write_params(buf, size, Deseparate, values);
}
int CDPPrc_deseparate_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, Deseparate, index);
}
int CDPPrc_deseparate_edge_effect(const SCDPPrc_DeseparateParam*) {
    return 0;
}

unsigned long CDPPrc_dewow_uid() {
    return uidOf(Dewow);
}
void CDPPrc_dewow_defaults(SCDPPrc_DewowParam* param) {
    double* const fields[] = {&param->window};
    CDPPrc_default_params(Dewow, fields);
}
int CDPPrc_dewow_parse(SCDPPrc_DewowParam* param, const char* text) {
    double* const fields[] = {&param->window};
    return CDPPrc_parse_params(text, Dewow, fields);
}
int CDPPrc_dewow_write(char* buf, unsigned int size, const SCDPPrc_DewowParam* param) {
    const double values[] = {param->window};
    return CDPPrc_write_params(buf, size, Dewow, values);
}
int CDPPrc_dewow_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, Dewow, index);
}
int CDPPrc_dewow_edge_effect(const SCDPPrc_DewowParam*) {
    return 0;
}

// The record holds beta first; texts and declarations list alpha first.
unsigned long CDPPrc_weg_gain_uid() {
    return uidOf(Weg);
}
// Alpha comes first to match the table. With the two addresses swapped the code would still
// compile, but alpha would get 0.4 and beta 1.
void CDPPrc_weg_gain_defaults(SCDPPrc_WegParam* param) {
    double* const fields[] = {&param->alpha, &param->beta};
    CDPPrc_default_params(Weg, fields);
}
int CDPPrc_weg_gain_parse(SCDPPrc_WegParam* param, const char* text) {
    double* const fields[] = {&param->alpha, &param->beta};
    return CDPPrc_parse_params(text, Weg, fields);
}
// Needs the same order as the parser's list, or beta's value would be written under the name
// ALPHA@.
int CDPPrc_weg_gain_write(char* buf, unsigned int size, const SCDPPrc_WegParam* param) {
    const double values[] = {param->alpha, param->beta};
    return CDPPrc_write_params(buf, size, Weg, values);
}
int CDPPrc_weg_gain_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, Weg, index);
}
int CDPPrc_weg_gain_edge_effect(const SCDPPrc_WegParam*) {
    return 0;
}

unsigned long CDPPrc_minmax_uid() {
    return uidOf(MinMax);
}
void CDPPrc_minmax_defaults(SCDPPrc_MinMaxParam* param) {
    double* const fields[] = {&param->reduction};
    CDPPrc_default_params(MinMax, fields);
}
int CDPPrc_minmax_parse(SCDPPrc_MinMaxParam* param, const char* text) {
    double* const fields[] = {&param->reduction};
    return CDPPrc_parse_params(text, MinMax, fields);
}
// The default 2 is written as REDUCT=2.000000000000000, 24 characters, because all 15 decimals are
// printed.
int CDPPrc_minmax_write(char* buf, unsigned int size, const SCDPPrc_MinMaxParam* param) {
    const double values[] = {param->reduction};
    return CDPPrc_write_params(buf, size, MinMax, values);
}
int CDPPrc_minmax_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, MinMax, index);
}
int CDPPrc_minmax_edge_effect(const SCDPPrc_MinMaxParam*) {
    return 0;
}

unsigned long CDPPrc_sec2_uid() {
    return uidOf(Sec2);
}
void CDPPrc_sec2_defaults(Sec2GainParam* param) {
    double* const fields[] = {&param->attenuation, &param->startGain, &param->maxGain};
    CDPPrc_default_params(Sec2, fields);
}
// Lines may come in any order or be left out, since the name picks the member. When a name appears
// twice, the last accepted value stays.
int CDPPrc_sec2_parse(Sec2GainParam* param, const char* text) {
    double* const fields[] = {&param->attenuation, &param->startGain, &param->maxGain};
    return CDPPrc_parse_params(text, Sec2, fields);
}
int CDPPrc_sec2_write(char* buf, unsigned int size, const Sec2GainParam* param) {
    const double values[] = {param->attenuation, param->startGain, param->maxGain};
    return CDPPrc_write_params(buf, size, Sec2, values);
}
int CDPPrc_sec2_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, Sec2, index);
}
int CDPPrc_sec2_edge_effect(const Sec2GainParam*) {
    return 0;
}

unsigned long CDPPrc_topo_shift_uid() {
    return uidOf(TopoShift);
}
void CDPPrc_topo_shift_defaults(SCDPPrc_TopoShiftParam* param) {
    double* const fields[] = {&param->velocity, &param->datum};
    CDPPrc_default_params(TopoShift, fields);
}
int CDPPrc_topo_shift_parse(SCDPPrc_TopoShiftParam* param, const char* text) {
    double* const fields[] = {&param->velocity, &param->datum};
    return CDPPrc_parse_params(text, TopoShift, fields);
}
// Members outside the table do not reach the text, so writing and parsing back does not carry them
// over.
int CDPPrc_topo_shift_write(char* buf, unsigned int size, const SCDPPrc_TopoShiftParam* param) {
    const double values[] = {param->velocity, param->datum};
    return CDPPrc_write_params(buf, size, TopoShift, values);
}
int CDPPrc_topo_shift_declaration(char* buf, unsigned int size, int index) {
    return CDPPrc_write_declaration(buf, size, TopoShift, index);
}
int CDPPrc_topo_shift_edge_effect(const SCDPPrc_TopoShiftParam*) {
    return 0;
}

unsigned long CDPPrc_bgsub_uid() {
    return uidOf(Bgsub);
}
// The only place in these functions where the window gets a value, so a record that skips this
// call has none.
void CDPPrc_bgsub_defaults(SCDPPrc_BgsubParam* param) {
    param->window = BgsubWindow;
}
// Reports success without looking at the text, so even a malformed one gives 0, where the other
// modules return a negative line number.
int CDPPrc_bgsub_parse(SCDPPrc_BgsubParam*, const char*) {
    return 0;
}
// The buffer is left untouched, without even a terminator. Check the result before reading it as a
// string.
int CDPPrc_bgsub_write(char*, unsigned int, const SCDPPrc_BgsubParam*) {
    return 0;
}
// Gives 0 for -1 and -2 as well, so the module offers neither a name nor a description.
int CDPPrc_bgsub_declaration(char*, unsigned int, int) {
    return 0;
}
int CDPPrc_bgsub_edge_effect(const SCDPPrc_BgsubParam*) {
    return 0;
}
