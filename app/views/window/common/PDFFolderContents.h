#pragma once

#include <QList>
#include <QUrl>

namespace pagrex {

// What a folder given to the queue stands for: the PDF files beneath it.
namespace PDFFolderContents {

// The URLs, each local folder among them replaced by the PDF files beneath it: those directly
// inside it first, then each subfolder's in turn, in name order as file managers sort (numbers
// by their value, without regard to case). A PDF is a file whose name ends in ".pdf" in any
// case. Hidden files and folders are left out, and so are links to folders, which may lead back
// up the tree. A folder with no PDF beneath it stays as it is, so that the queue names it among
// the files it refuses. Everything else passes as it is, in its place.
QList<QUrl> expanded(const QList<QUrl> &urls);

} // namespace PDFFolderContents
} // namespace pagrex
