#pragma once

#include <string>

namespace Velmora::E2e {

// Poppler's tools (Debian's poppler-utils) on a PDF the app wrote.
namespace PdfTools {

// The text of every page, laid out as on the page; empty when pdftotext did
// not run.
std::string Text(const std::string& pdf);
// The first page as a PNG (`png` ends in ".png"); false when pdftoppm did
// not make it.
bool FirstPageAsPng(const std::string& pdf, const std::string& png);

}  // namespace PdfTools
}  // namespace Velmora::E2e
