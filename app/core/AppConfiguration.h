#pragma once

#include "AppLanguage.h"

#include <QString>
#include <QUrl>

namespace pagrex {

// Facts about this build of the application.
namespace AppConfiguration {

// The name the desktop knows the application by: its desktop entry is this name followed by
// ".desktop", and notifications and launcher progress refer to it.
QString applicationID();

// The project version of the build; "1.0.0" if the build gave none.
QString version();
// The build text set when the program was configured (PAGREX_BUILD_TEXT); the version if empty.
QString build();

// The application area of the maker's web site, an absolute address ending in "apps/"
// (PAGREX_FEEDBACK_BASE_URL at configure time).
QUrl feedbackBaseURL();

// feedbackBaseURL with the query app, v, b, os, arch, lang (in this order) and the fragment
// "feedback"; feedbackBaseURL itself if these cannot make a valid address.
QUrl feedbackURL(AppLanguage language);

} // namespace AppConfiguration
} // namespace pagrex
