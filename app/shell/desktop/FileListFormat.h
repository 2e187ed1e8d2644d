#pragma once

#include <QIdentityProxyModel>

namespace pagrex {

// The file dialog's list as the application's locale writes it: Qt's file-system model writes
// sizes and dates in the system's locale, whatever the interface language, and names folders
// under a context Qt's own catalogues leave untranslated.
class FileListFormat : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace pagrex
