/*
 * Provides the one shared instance, created on first use.
 */
#include "AppNotificationCenter.h"

namespace pagrex {

AppNotificationCenter &AppNotificationCenter::shared()
{
    static AppNotificationCenter center;
    return center;
}

} // namespace pagrex
