/* MuPDF's colour code is written for its own fork of Little CMS ("lcms2mt"), whose
 * functions take the context as their first argument. Debian ships only the stock
 * library, so this header maps each call MuPDF makes onto the stock API: creators take
 * the context through their ...THR forms, the others find it in the object they are
 * given.
 *
 * The macros are variadic because MuPDF passes the context through a macro of its own
 * that expands to "context," only after the arguments have been counted. A macro that
 * names itself is not expanded again, so the calls reach the stock functions.
 *
 * Transforms keep Little CMS's one-pixel cache, which makes runs of one colour, as in a
 * transparency group of CMYK fills, about four times as fast to convert, with the same
 * result. A pixmap converted in parts on several threads (scripts/mupdf-patches/) uses one
 * transform on all of them: stock Little CMS copies the cache into each call and only reads
 * the transform's own. */
#ifndef PAGREX_LCMS2MT_H
#define PAGREX_LCMS2MT_H

#include <lcms2.h>

#define PAGREX_WITHOUT_CONTEXT(ContextID, ...) __VA_ARGS__

#define cmsSetLogErrorHandler(...) cmsSetLogErrorHandlerTHR(__VA_ARGS__)
#define cmsOpenProfileFromMem(...) cmsOpenProfileFromMemTHR(__VA_ARGS__)
#define cmsCreateTransform(...) cmsCreateTransformTHR(__VA_ARGS__)
#define cmsCreateMultiprofileTransform(...) cmsCreateMultiprofileTransformTHR(__VA_ARGS__)

#define cmsCloseProfile(...) cmsCloseProfile(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsGetColorSpace(...) cmsGetColorSpace(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsReadTag(...) cmsReadTag(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsMLUgetASCII(...) cmsMLUgetASCII(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsChannelsOf(...) cmsChannelsOf(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define _cmsLCMScolorSpace(...) _cmsLCMScolorSpace(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsTransform2DeviceLink(...) cmsTransform2DeviceLink(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsDeleteTransform(...) cmsDeleteTransform(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsDoTransform(...) cmsDoTransform(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsGetTransformInputFormat(...) cmsGetTransformInputFormat(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))
#define cmsGetTransformOutputFormat(...) cmsGetTransformOutputFormat(PAGREX_WITHOUT_CONTEXT(__VA_ARGS__))

#endif
