#pragma once

namespace pagrex::ConversionThreads {

// Lends MuPDF's conversions of large pixmaps from one colour profile to another (a page's
// CMYK transparency group to sRGB, an image to the page's colours) `count` threads of their
// own, so that a document with fewer pages than cores still converts on every core. Each
// pixel's colour depends on that pixel alone, so the result is the same however the rows are
// shared out. A conversion takes the threads that are idle at the time and does the rest
// itself, so page workers converting side by side never wait for each other. Called once,
// inside the sandbox (threads made before it would be outside it); carries on with fewer
// threads, or none, when they cannot be made.
void lend(int count);

} // namespace pagrex::ConversionThreads
