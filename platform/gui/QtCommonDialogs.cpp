/*
 * Runs the toolkit's dialogs modally and translates between their types and the Windows-style
 * requests. The Choose methods make sure the toolkit application exists, fill a dialog from the
 * caller's values, and wait for the user. On acceptance they write the result back and return
 * IDOK; on cancelling they return IDCANCEL before touching those values. Strings cross the border
 * as UTF-8 in both directions.
 */
#include "platform/gui/QtCommonDialogs.h"

#include "platform/gui/GuiApplication.h"
#include "platform/gui/WindowRecord.h"
#include "platform/win/FontProvider.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <cstring>

namespace {

// Climbs from the owner's widget to its top-level window, so that the dialog belongs to the whole
// window and not to a control in it. An owner without a widget gives a dialog without a parent.
QWidget* OwnerOf(HWND owner) {
    QWidget* widget = window_record::WidgetOf(owner);
    return widget ? widget->window() : nullptr;
}

// "Description (*.a *.b)" for each filter.
QStringList NameFilters(const FileDialogRequest& request) {
    QStringList filters;
    for (const auto& [description, patterns] : request.filters) {
        // The request separates patterns with semicolons, the toolkit with spaces: "Text" with
        // "*.txt;*.log" becomes "Text (*.txt *.log)". The order is kept, so list positions match
        // the request's filter numbers.
        const QString list = QString::fromUtf8(patterns.c_str()).replace(';', ' ');
        filters << QString::fromUtf8(description.c_str()).trimmed() + " (" + list + ")";
    }
    return filters;
}

QFont FontOf(const LOGFONTA& font) {
    QFont result(QString::fromUtf8(font.lfFaceName));
    // The sign of lfHeight is dropped, so -16 and 16 both give 16 pixels; 0 keeps the toolkit's
    // default size.
    if (font.lfHeight != 0)
        result.setPixelSize(std::abs(int(font.lfHeight)));
    result.setWeight(QFont::Weight(std::clamp(int(font.lfWeight) / 10 * 10 / 10, 1, 1000)));
    result.setItalic(font.lfItalic != 0);
    result.setUnderline(font.lfUnderline != 0);
    result.setStrikeOut(font.lfStrikeOut != 0);
    return result;
}

// Writes only the fields a QFont can answer for here; the others in result keep the caller's
// values.
void ToLogFont(const QFont& font, LOGFONTA& result) {
    // A font sized in points has no pixel size, so it is converted at 96 dpi and rounded: 12
    // points become -16, 10 points become -13. The negative sign marks a character height rather
    // than a cell height.
    result.lfHeight = font.pixelSize() > 0 ? -font.pixelSize() : -int(font.pointSizeF() * 96 / 72 + 0.5);
    // Only two weights come back: bold and heavier give 700, and everything lighter, semi-bold
    // included, gives 400.
    result.lfWeight = font.weight() >= QFont::Bold ? 700 : 400;
    result.lfItalic = font.italic() ? 1 : 0;
    result.lfUnderline = font.underline() ? 1 : 0;
    result.lfStrikeOut = font.strikeOut() ? 1 : 0;
    // Clearing the whole array and copying one byte less than its size leaves a terminating zero
    // even when a long family name is cut.
    std::memset(result.lfFaceName, 0, sizeof result.lfFaceName);
    std::strncpy(result.lfFaceName, font.family().toUtf8().constData(), sizeof result.lfFaceName - 1);
}

} // namespace

int QtCommonDialogs::ChooseFile(FileDialogRequest& request) {
    GuiApplication::Ensure();
    QFileDialog dialog(OwnerOf(request.owner), QString::fromUtf8(request.title.c_str()),
                       QString::fromUtf8(request.initialFolder.c_str()));
    dialog.setAcceptMode(request.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(request.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The caller asks about replacing files itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = NameFilters(request);
    dialog.setNameFilters(filters);
    // filterIndex counts from 1. With 0 or a number past the end, the dialog keeps its own first
    // choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    if (!request.fileName.empty())
        dialog.selectFile(QString::fromUtf8(request.fileName.c_str()));
    // An accepted dialog without a file counts as cancelled, which also protects the front()
    // below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    request.path = dialog.selectedFiles().front().toStdString();
    // Back to counting from 1; a filter not found in the list gives -1 + 1 = 0. Of two filters
    // with the same text, the first one is reported.
    request.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return IDOK;
}

int QtCommonDialogs::ChooseColor(HWND owner, COLORREF& colour) {
    GuiApplication::Ensure();
    const QColor chosen = QColorDialog::getColor(
        QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)), OwnerOf(owner));
    // The toolkit reports cancelling as an invalid colour.
    if (!chosen.isValid())
        return IDCANCEL;
    colour = RGB(chosen.red(), chosen.green(), chosen.blue());
    return IDOK;
}

int QtCommonDialogs::ChooseFont(HWND owner, LOGFONTA& font, DWORD flags) {
    GuiApplication::Ensure();
    bool accepted = false;
    const QFont chosen = QFontDialog::getFont(&accepted, FontOf(font), OwnerOf(owner));
    if (!accepted)
        return IDCANCEL;
    ToLogFont(chosen, font);
    // The toolkit's dialog is not told about the flags, so without CF_EFFECTS both effects are
    // cleared afterwards, even if the caller's font came in with them.
    if (!(flags & CF_EFFECTS)) {
        font.lfUnderline = 0;
        font.lfStrikeOut = 0;
    }
    return IDOK;
}

int QtCommonDialogs::ChoosePrinter(PrintDialogRequest& request) {
    GuiApplication::Ensure();
    // The dialog works on this temporary printer: it carries the defaults in and the user's
    // choices out, and nothing is printed through it.
    QPrinter printer;
    printer.setPageOrientation(request.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFromTo(int(request.minPage), int(request.maxPage));
    // Without an installed printer the pages go into a PDF file, which the dialog then offers.
    const bool noPrinters = QPrinterInfo::availablePrinterNames().isEmpty();
    // The .pdf ending makes the toolkit choose PDF output.
    if (noPrinters)
        printer.setOutputFileName(QDir::home().filePath("karvel-print.pdf"));
    QPrintDialog dialog(&printer, OwnerOf(request.owner));
    dialog.setMinMax(int(request.minPage), int(request.maxPage));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    if (!(request.flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(request.flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    // PD_NOCURRENTPAGE wins when both flags are set.
    if (!(request.flags & PD_NOCURRENTPAGE) && (request.flags & PD_CURRENTPAGE)) {
        options |= QAbstractPrintDialog::PrintCurrentPage;
        // The caller's choice: the dialog opens on the current page.
        printer.setPrintRange(QPrinter::CurrentPage);
    }
    // Without printers a file is the only possible target, so printing to one is offered even if
    // the caller hides it.
    if (!(request.flags & PD_HIDEPRINTTOFILE) || noPrinters)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        request.choice = PrintDialogRequest::Choice::Pages;
        // One entry for each typed range, both ends included; a single page has equal ends.
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            request.ranges.push_back(PRINTPAGERANGE{DWORD(range.from), DWORD(range.to)});
        break;
    case QPrinter::Selection:
        request.choice = PrintDialogRequest::Choice::Selection;
        break;
    case QPrinter::CurrentPage:
        request.choice = PrintDialogRequest::Choice::CurrentPage;
        break;
    default:
        request.choice = PrintDialogRequest::Choice::All;
        break;
    }
    request.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    request.printerName = printer.printerName().toStdString();
    request.outputFile = printer.outputFileName().toStdString();
    return IDOK;
}

// The PDF name stands in only when there are no printers at all. With printers but no default
// among them, the result is empty.
std::string QtCommonDialogs::DefaultPrinter() {
    GuiApplication::Ensure();
    const QString name = QPrinterInfo::defaultPrinterName();
    // A desktop without printers prints into PDF files: that is its default printer.
    if (name.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        return kPdfPrinter;
    return name.toStdString();
}
