/*
 * Stores the shown page and signals every assignment, even an unchanged one.
 */
#include "AppCoordinator.h"

namespace pagrex {

AppCoordinator::AppCoordinator(QObject *parent)
    : QObject(parent)
{}

void AppCoordinator::setPage(Page page)
{
    m_page = page;
    emit pageChanged();
}

} // namespace pagrex
