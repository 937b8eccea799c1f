/*
 * Gives each of nine process modules the same six functions, every set working on its own
 * parameter record. The record belongs to the caller, and no function here creates or releases
 * one. Fill it with the defaults first, then apply a parameter text, which may name just some of
 * the values; after that it can be written back as text. Identifiers and declarations need no
 * record and can be asked for at any time.
 */
#pragma once

// The parameter functions of each process module: identifier, defaults, parser, writer,
// declaration writer and edge effect (see CdpPrcParamText.h for the texts and result codes).

#include "Tarnex3/CdpPrcBgsub.h"
#include "Tarnex3/CdpPrcDeseparate.h"
#include "Tarnex3/CdpPrcDewow.h"
#include "Tarnex3/CdpPrcGain.h"
#include "Tarnex3/CdpPrcSec2.h"
#include "Tarnex3/CdpPrcTopoShift.h"
#include "Tarnex3/tarnex3_export.h"

// Defined here, while the records of the other modules come with the headers included above.
struct SCDPPrc_MinMaxParam {
    // Need not be whole. With the default 2 an extent of 1000 becomes 500.
    double reduction; // new extent = old extent / reduction
};

TARNEX3_EXPORT unsigned long CDPPrc_agc_uid();
// param must point to a record, since its members are written without a test for null.
TARNEX3_EXPORT void CDPPrc_agc_defaults(SCDPPrc_AgcParam* param);
// The text must not end in a newline, because the empty line after it counts as malformed:
// WINDOW=1.5 plus a newline stores 1.5 and then returns -2.
TARNEX3_EXPORT int CDPPrc_agc_parse(SCDPPrc_AgcParam* param, const char* text);
// To size a buffer, call with a null buf and size 0, add 1 to the result for the terminator, and
// call again.
TARNEX3_EXPORT int CDPPrc_agc_write(char* buf, unsigned int size, const SCDPPrc_AgcParam* param);
// For -1 and -2 the result already counts the terminator; for a parameter index it does not, so
// add 1 there when allocating.
TARNEX3_EXPORT int CDPPrc_agc_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_agc_edge_effect(const SCDPPrc_AgcParam* param);

TARNEX3_EXPORT unsigned long CDPPrc_const_gain_uid();
TARNEX3_EXPORT void CDPPrc_const_gain_defaults(SCDPPrc_ConstGainParam* param);
TARNEX3_EXPORT int CDPPrc_const_gain_parse(SCDPPrc_ConstGainParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_const_gain_write(char* buf, unsigned int size, const SCDPPrc_ConstGainParam* param);
TARNEX3_EXPORT int CDPPrc_const_gain_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_const_gain_edge_effect(const SCDPPrc_ConstGainParam* param);

TARNEX3_EXPORT unsigned long CDPPrc_deseparate_uid();
TARNEX3_EXPORT void CDPPrc_deseparate_defaults(SCDPPrc_DeseparateParam* param);
// A positive result means that the lines were well formed but a value was refused, and the record
// can still be used with its former value.
TARNEX3_EXPORT int CDPPrc_deseparate_parse(SCDPPrc_DeseparateParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_deseparate_write(char* buf, unsigned int size,
                                           const SCDPPrc_DeseparateParam* param);
TARNEX3_EXPORT int CDPPrc_deseparate_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_deseparate_edge_effect(const SCDPPrc_DeseparateParam* param);

TARNEX3_EXPORT unsigned long CDPPrc_dewow_uid();
TARNEX3_EXPORT void CDPPrc_dewow_defaults(SCDPPrc_DewowParam* param);
TARNEX3_EXPORT int CDPPrc_dewow_parse(SCDPPrc_DewowParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_dewow_write(char* buf, unsigned int size, const SCDPPrc_DewowParam* param);
TARNEX3_EXPORT int CDPPrc_dewow_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_dewow_edge_effect(const SCDPPrc_DewowParam* param);

TARNEX3_EXPORT unsigned long CDPPrc_weg_gain_uid();
TARNEX3_EXPORT void CDPPrc_weg_gain_defaults(SCDPPrc_WegParam* param);
TARNEX3_EXPORT int CDPPrc_weg_gain_parse(SCDPPrc_WegParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_weg_gain_write(char* buf, unsigned int size, const SCDPPrc_WegParam* param);
TARNEX3_EXPORT int CDPPrc_weg_gain_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_weg_gain_edge_effect(const SCDPPrc_WegParam* param);

TARNEX3_EXPORT unsigned long CDPPrc_minmax_uid();
TARNEX3_EXPORT void CDPPrc_minmax_defaults(SCDPPrc_MinMaxParam* param);
// Any finite reduction from 0 to 2147483647 is accepted, with no step to keep to.
TARNEX3_EXPORT int CDPPrc_minmax_parse(SCDPPrc_MinMaxParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_minmax_write(char* buf, unsigned int size, const SCDPPrc_MinMaxParam* param);
TARNEX3_EXPORT int CDPPrc_minmax_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_minmax_edge_effect(const SCDPPrc_MinMaxParam* param);

TARNEX3_EXPORT unsigned long CDPPrc_sec2_uid();
TARNEX3_EXPORT void CDPPrc_sec2_defaults(Sec2GainParam* param);
// The three gains are stored one by one as their lines are read, so a malformed third line leaves
// the first two applied.
TARNEX3_EXPORT int CDPPrc_sec2_parse(Sec2GainParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_sec2_write(char* buf, unsigned int size, const Sec2GainParam* param);
TARNEX3_EXPORT int CDPPrc_sec2_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_sec2_edge_effect(const Sec2GainParam* param);

// The defaults leave the third value and the elevations alone.
TARNEX3_EXPORT unsigned long CDPPrc_topo_shift_uid();
TARNEX3_EXPORT void CDPPrc_topo_shift_defaults(SCDPPrc_TopoShiftParam* param);
TARNEX3_EXPORT int CDPPrc_topo_shift_parse(SCDPPrc_TopoShiftParam* param, const char* text);
// Takes in velocity and datum only.
TARNEX3_EXPORT int CDPPrc_topo_shift_write(char* buf, unsigned int size, const SCDPPrc_TopoShiftParam* param);
TARNEX3_EXPORT int CDPPrc_topo_shift_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_topo_shift_edge_effect(const SCDPPrc_TopoShiftParam* param);

// The window is fixed at construction: parser, writer and declaration writer do nothing.
TARNEX3_EXPORT unsigned long CDPPrc_bgsub_uid();
// Must be called to set the window, as no text can.
TARNEX3_EXPORT void CDPPrc_bgsub_defaults(SCDPPrc_BgsubParam* param);
TARNEX3_EXPORT int CDPPrc_bgsub_parse(SCDPPrc_BgsubParam* param, const char* text);
TARNEX3_EXPORT int CDPPrc_bgsub_write(char* buf, unsigned int size, const SCDPPrc_BgsubParam* param);
TARNEX3_EXPORT int CDPPrc_bgsub_declaration(char* buf, unsigned int size, int index);
TARNEX3_EXPORT int CDPPrc_bgsub_edge_effect(const SCDPPrc_BgsubParam* param);
