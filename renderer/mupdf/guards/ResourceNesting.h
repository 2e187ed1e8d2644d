#pragma once

struct fz_context;
struct pdf_obj;

namespace pagrex {

// How deep XObjects (forms, images) and patterns may lie inside one another in a page's
// resources, whether or not its content draws them: those the page names are level 1, those
// their resources name level 2, and so on. When MuPDF loads a page it walks the whole chain
// with recursion that has no bound, in time that grows with the square of the depth: a chain
// of 100,000 forms takes minutes and 15 MB of stack, 4,096 levels a few milliseconds. What
// the content draws is held to far less (ContentNesting.h); documents that list shared
// resources at every level reach a few hundred levels here.
inline constexpr int maximumResourceNesting = 4096;

// Whether the resources of the page object, and those of its annotations' appearances, nest
// no deeper than maximumResourceNesting. The walk is iterative, remembers every resource
// dictionary it has measured and cuts cycles, so it takes time in proportion to the size of
// the resources. False too when the walk itself fails; neither a longjmp nor an exception
// leaves this function. A damaged object counts as absent.
bool resourcesNestWithinLimit(fz_context *ctx, pdf_obj *page) noexcept;

} // namespace pagrex
