#pragma once

#include "AppLanguage.h"
#include "FlattenJob.h"
#include "PhosphorGlyph.h"

#include <QuendaAppDesignSystem/tokens/QuendaTone.h>

#include <QString>

#include <optional>

namespace pagrex {

// What a queue row shows of one job, in the interface language.
namespace JobPresentation {

// The status tag of a job's state.
struct StatusTag
{
    QString title;
    PhosphorGlyph glyph;
    QuendaTone tone;
    bool showsProgress;
    QString toolTip; // a failed job's message; empty otherwise
};

StatusTag statusTag(const FlattenJob &job, AppLanguage language);

// The source file's name (the last path component).
QString fileName(const FlattenJob &job);
// "12 pages · 1.4 MB": the page count, the word for it, then the source's size.
QString fileDetail(const FlattenJob &job, AppLanguage language);
// The written file's name for a saved job; nothing otherwise.
std::optional<QString> outputFileName(const FlattenJob &job);
// The saved size, or "≈ " and the estimate; nothing when neither exists.
std::optional<QString> displayedOutputSize(const FlattenJob &job, AppLanguage language);
// The tooltip of the displayed size: estimated output for an estimate, output otherwise.
QString outputSizeToolTip(const FlattenJob &job, AppLanguage language);
// The page progress as read to accessibility ("3 of 12 pages").
QString pageProgressValue(const FlattenJob &job, AppLanguage language);
// What assistive technology reads of the row after the file's name: the detail, the state
// (with a failure's message or the page progress) and the output's name and size.
QString rowDescription(const FlattenJob &job, AppLanguage language);

} // namespace JobPresentation
} // namespace pagrex
