/*
 * Creates bitmaps backed by a Raster in a GDI object record and reports their geometry from it.
 * Failures, such as an empty size or a handle of another kind, give FALSE or 0.
 */
#include "platform/gui/CBitmap.h"

#include "platform/gui/GdiObjectRecord.h"

BOOL CBitmap::CreateCompatibleBitmap(CDC* /*dc*/, int width, int height) {
    if (width <= 0 || height <= 0)
        return FALSE;
    auto* record = new GdiObject__(GdiObject__::Kind::Bitmap);
    // Opaque black: the top byte is the alpha.
    record->bitmap = std::make_shared<Raster>(width, height, 0xFF000000);
    return Attach(record);
}

int CBitmap::GetBitmap(BITMAP* info) const {
    if (!m_hObject || m_hObject->kind != GdiObject__::Kind::Bitmap || !info)
        return 0;
    const Raster& r = *m_hObject->bitmap;
    *info = BITMAP{0, r.Width(), r.Height(), r.Stride(), 1, 32, nullptr};
    return sizeof(BITMAP);
}

CBitmap* CBitmap::FromHandle(HBITMAP handle) {
    return gdi::WrapperOf<CBitmap>(handle, GdiObject__::Kind::Bitmap);
}
