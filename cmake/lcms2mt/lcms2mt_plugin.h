/* The plug-in side of the mapping in lcms2mt.h: MuPDF installs its allocator through the
 * memory-handler plug-in, whose layout the stock library shares with the fork. */
#ifndef PAGREX_LCMS2MT_PLUGIN_H
#define PAGREX_LCMS2MT_PLUGIN_H

#include "lcms2mt.h"
#include <lcms2_plugin.h>

#endif
