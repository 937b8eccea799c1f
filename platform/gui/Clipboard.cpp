/*
 * Puts Win32-style global memory and clipboard calls on top of Qt's clipboard. A memory handle
 * points to a heap block, and data is set or fetched only while the g_open flag is up. Text
 * crosses as Latin-1 and bitmaps as 32-bit ARGB.
 */
#include "platform/gui/Clipboard.h"

#include "platform/gui/GdiObjectRecord.h"
#include "platform/gui/GuiApplication.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include <cstring>
#include <vector>

namespace {

// The bytes are never resized after GlobalAlloc, so a pointer from GlobalLock holds until the
// block is freed; locks is only a count.
struct GlobalMemory {
    std::vector<char> bytes;
    int locks = 0;
};

bool g_open = false;
// Owned here: the next text request frees it, so callers copy the text and do not free the handle.
GlobalMemory* g_text = nullptr; // what GetClipboardData(CF_TEXT) last handed out

} // namespace

HGLOBAL GlobalAlloc(UINT /*flags*/, std::size_t bytes) {
    auto* memory = new GlobalMemory;
    memory->bytes.assign(bytes, '\0');
    return memory;
}

LPVOID GlobalLock(HGLOBAL memory) {
    if (!memory)
        return nullptr;
    auto* global = static_cast<GlobalMemory*>(memory);
    ++global->locks;
    return global->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL memory) {
    if (!memory)
        return FALSE;
    auto* global = static_cast<GlobalMemory*>(memory);
    if (global->locks > 0)
        --global->locks;
    // TRUE means still locked; FALSE after the last unlock is no failure.
    return global->locks > 0;
}

HGLOBAL GlobalFree(HGLOBAL memory) {
    delete static_cast<GlobalMemory*>(memory);
    return nullptr;
}

std::size_t GlobalSize(HGLOBAL memory) {
    return memory ? static_cast<GlobalMemory*>(memory)->bytes.size() : 0;
}

BOOL OpenClipboard(HWND /*owner*/) {
    if (g_open)
        return FALSE;
    GuiApplication::Ensure();
    g_open = true;
    return TRUE;
}

BOOL CloseClipboard() {
    const BOOL wasOpen = g_open;
    g_open = false;
    return wasOpen;
}

BOOL EmptyClipboard() {
    if (!g_open)
        return FALSE;
    QGuiApplication::clipboard()->clear();
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    if (!g_open || !data)
        return nullptr;
    if (format == CF_TEXT) {
        auto* memory = static_cast<GlobalMemory*>(data);
        // Bounded by the block size, in case the text has no terminator.
        const std::size_t length = strnlen(memory->bytes.data(), memory->bytes.size());
        QGuiApplication::clipboard()->setText(QString::fromLatin1(memory->bytes.data(), qsizetype(length)));
        // The clipboard takes over the block and frees it once the text is copied. The returned
        // handle only signals success.
        GlobalFree(memory);
        return data;
    }
    if (format == CF_BITMAP) {
        auto bitmap = static_cast<HBITMAP>(data);
        const Raster* raster = bitmap->kind == GdiObject__::Kind::Bitmap ? bitmap->bitmap.get() : nullptr;
        if (!raster)
            return nullptr;
        const QImage image(raster->Bits(), raster->Width(), raster->Height(), raster->Stride(),
                           QImage::Format_ARGB32);
        // The image borrows the raster's pixels, so the clipboard gets its own copy.
        QGuiApplication::clipboard()->setImage(image.copy());
        return data;
    }
    return nullptr;
}

HANDLE GetClipboardData(UINT format) {
    if (!g_open)
        return nullptr;
    if (format == CF_TEXT) {
        const QByteArray text = QGuiApplication::clipboard()->text().toLatin1();
        GlobalFree(g_text);
        // One byte more than the text: GlobalAlloc zeroes the block, so "abc" takes 4 bytes and
        // ends in a terminator.
        g_text = static_cast<GlobalMemory*>(GlobalAlloc(GMEM_MOVEABLE, std::size_t(text.size()) + 1));
        std::memcpy(g_text->bytes.data(), text.constData(), std::size_t(text.size()));
        return g_text;
    }
    if (format == CF_BITMAP) {
        const QImage image = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull())
            return nullptr;
        // Unlike the text block, this bitmap is new on each call and not kept here.
        HBITMAP bitmap = new GdiObject__(GdiObject__::Kind::Bitmap);
        bitmap->bitmap = std::make_shared<Raster>(image.width(), image.height());
        Raster* raster = bitmap->bitmap.get();
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(raster->Bits() + std::size_t(y) * std::size_t(raster->Stride()),
                        image.constScanLine(y), std::size_t(raster->Stride()));
        return bitmap;
    }
    return nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    // Needed because this may be asked without opening the clipboard first.
    GuiApplication::Ensure();
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (format == CF_TEXT)
        return !clipboard->text().isEmpty();
    if (format == CF_BITMAP)
        return !clipboard->image().isNull();
    return FALSE;
}
