#pragma once

#include <QByteArray>

// Small valid PDFs written from code: pageCount pages of width by height points, each with
// a filled square. Zero pages gives a well-formed document without pages.
QByteArray fixturePDF(int pageCount, int width = 200, int height = 200);
