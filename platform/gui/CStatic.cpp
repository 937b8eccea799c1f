/*
 * Supplies only the runtime class data; the behaviour is CWnd's.
 */
#include "platform/gui/CStatic.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)
