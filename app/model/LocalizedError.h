#pragma once

#include "AppLanguage.h"

#include <QString>

#include <exception>

namespace pagrex {

// The message for the user about an error of the engine or the file system, in language.
// An engine error gives the text of its key; a system error (file system included) the
// system's own description of its code as a sentence; anything else the general
// processing message. Never the raw text of an exception.
QString localizedError(const std::exception_ptr &error, AppLanguage language);

} // namespace pagrex
