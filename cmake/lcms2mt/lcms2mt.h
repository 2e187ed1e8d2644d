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
 * Every transform is created without the one-pixel cache, the mode Little CMS documents
 * for transforms used by several threads at once: MuPDF keeps transforms in its store, which
 * a context shares with the clones that render for it on other threads. */
#ifndef PAGREX_LCMS2MT_H
#define PAGREX_LCMS2MT_H

#include <lcms2.h>

#define PAGREX_WITHOUT_CONTEXT(ContextID, ...) __VA_ARGS__
#define PAGREX_CREATE_TRANSFORM(ContextID, Input, InputFormat, Output, OutputFormat, Intent, Flags)                    \
    cmsCreateTransformTHR(ContextID, Input, InputFormat, Output, OutputFormat, Intent, (Flags) | cmsFLAGS_NOCACHE)
#define PAGREX_CREATE_MULTIPROFILE_TRANSFORM(ContextID, Profiles, Count, InputFormat, OutputFormat, Intent, Flags)     \
    cmsCreateMultiprofileTransformTHR(ContextID, Profiles, Count, InputFormat, OutputFormat, Intent,                   \
                                      (Flags) | cmsFLAGS_NOCACHE)

#define cmsSetLogErrorHandler(...) cmsSetLogErrorHandlerTHR(__VA_ARGS__)
#define cmsOpenProfileFromMem(...) cmsOpenProfileFromMemTHR(__VA_ARGS__)
#define cmsCreateTransform(...) PAGREX_CREATE_TRANSFORM(__VA_ARGS__)
#define cmsCreateMultiprofileTransform(...) PAGREX_CREATE_MULTIPROFILE_TRANSFORM(__VA_ARGS__)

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
