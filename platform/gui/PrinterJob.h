#pragma once
// What a printer DC prints into: the toolkit's printer and the page being drawn. Internal to
// platform/gui.

#include "platform/gui/Raster.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPrinter;

struct PrinterJob {
    PrinterJob(const std::string& printerName, const std::string& outputFile, bool landscape);
    ~PrinterJob();
    PrinterJob(const PrinterJob&) = delete;
    PrinterJob& operator=(const PrinterJob&) = delete;

    bool StartDoc(const std::string& name);
    bool StartPage();
    bool EndPage();
    bool EndDoc();

    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPainter> painter;
    // The page in printer pixels; shared with the DC as its surface.
    std::shared_ptr<Raster> page;
    // Text is drawn as text over the page's pixels, so the printed document keeps it.
    std::vector<std::function<void(QPainter&)>> texts;
    bool docStarted = false;
    bool pageStarted = false;
    int pagesDone = 0;
};
