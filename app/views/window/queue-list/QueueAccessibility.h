#pragma once

namespace pagrex {

// The queue as assistive technology reads it: the list of files, whose items are the rows in
// view (each named by its file and described by its pages, size, state and output), and each
// row's page progress as a progress bar with its value.
namespace QueueAccessibility {

// Makes these interfaces answer for the queue's widgets; cheap after the first call.
void install();

} // namespace QueueAccessibility
} // namespace pagrex
