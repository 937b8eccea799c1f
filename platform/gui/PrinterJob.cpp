/*
 * Collects a page in a raster and passes it to the toolkit's printer when the page ends. StartDoc
 * opens the painter, StartPage and EndPage bracket a page, and EndDoc closes the painter; a call
 * in the wrong state returns false and changes nothing. While a page is open, pixels gather in
 * page and text callbacks in texts, and EndPage draws the pixels first so that they don't cover
 * the text.
 */
#include "platform/gui/PrinterJob.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

// Pages of PDF output are drawn at this resolution.
constexpr int kPdfDpi = 300;

} // namespace

PrinterJob::PrinterJob(const std::string& printerName, const std::string& outputFile, bool landscape) {
    const QString name = QString::fromUtf8(printerName.c_str());
    const bool installed = !name.isEmpty() && QPrinterInfo::availablePrinterNames().contains(name);
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A file name wins over an installed printer, and a printer name that is not installed leads
    // to PDF as well.
    if (installed && outputFile.empty()) {
        printer->setPrinterName(name);
    } else {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setResolution(kPdfDpi);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setOutputFileName(
            QString::fromUtf8(outputFile.empty() ? "karvel-print.pdf" : outputFile.c_str()));
    }
    printer->setFullPage(true);
    printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Resolution, paper size and orientation must be set by now, because they decide the size in
    // pixels: upright A4 at 300 dpi is about 2480 by 3508.
    const QRect area = printer->pageLayout().fullRectPixels(printer->resolution());
    page = std::make_shared<Raster>(area.width(), area.height());
    page->SetDpi(float(printer->resolution()), float(printer->resolution()));
}

PrinterJob::~PrinterJob() {
    // Closes a document left open while the printer its painter draws on still exists.
    EndDoc();
}

bool PrinterJob::StartDoc(const std::string& name) {
    if (docStarted)
        return false;
    printer->setDocName(QString::fromUtf8(name.c_str()));
    painter = std::make_unique<QPainter>();
    if (!painter->begin(printer.get())) {
        painter.reset();
        return false;
    }
    docStarted = true;
    return true;
}

bool PrinterJob::StartPage() {
    if (!docStarted || pageStarted)
        return false;
    page->Fill(0xFFFFFFFF);
    texts.clear();
    pageStarted = true;
    return true;
}

bool PrinterJob::EndPage() {
    if (!pageStarted)
        return false;
    // Beginning the painter has already opened a page, so another is asked for only after one is
    // done.
    if (pagesDone > 0)
        printer->newPage();
    const QImage image(page->Bits(), page->Width(), page->Height(), page->Stride(), QImage::Format_ARGB32);
    painter->drawImage(QPoint(0, 0), image);
    for (const auto& text : texts) {
        // Keeps a pen, font or transform set by one callback from reaching the next.
        painter->save();
        text(*painter);
        painter->restore();
    }
    texts.clear();
    pageStarted = false;
    ++pagesDone;
    return true;
}

bool PrinterJob::EndDoc() {
    if (!docStarted)
        return false;
    // A page still open is printed, not dropped.
    if (pageStarted)
        EndPage();
    painter->end();
    painter.reset();
    docStarted = false;
    return true;
}
