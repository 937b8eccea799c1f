/*
 * Forwards range and position to the QSlider behind the window handle, looked up anew on each
 * call. Without a slider the setters do nothing and the getters give 0.
 */
#include "platform/gui/CSliderCtrl.h"

#include "platform/gui/ControlWidgets.h"
#include "platform/gui/WindowRecord.h"

#include <QSlider>

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

namespace {

QSlider* SliderOf(HWND window) {
    return qobject_cast<QSlider*>(window_record::WidgetOf(window));
}

} // namespace

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL /*redraw*/) {
    if (QSlider* slider = SliderOf(m_hWnd)) {
        // Needed here as well: setRange can pull the value into the new range, and that counts as
        // a program's change.
        QuietControl quiet(m_hWnd);
        slider->setRange(minimum, maximum);
    }
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const {
    QSlider* slider = SliderOf(m_hWnd);
    minimum = slider ? slider->minimum() : 0;
    maximum = slider ? slider->maximum() : 0;
}

int CSliderCtrl::GetPos() const {
    QSlider* slider = SliderOf(m_hWnd);
    return slider ? slider->value() : 0;
}

void CSliderCtrl::SetPos(int position) {
    if (QSlider* slider = SliderOf(m_hWnd)) {
        QuietControl quiet(m_hWnd);
        slider->setValue(position);
    }
}
