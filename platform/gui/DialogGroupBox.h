#pragma once
// A dialog's group box drawn as the platform draws it: the frame's top line runs through the
// middle of the title's text line, not below it, so the first row of controls that a template
// places a few units under the box's top lies inside the frame. Internal to platform/gui.

#include <QGroupBox>

class DialogGroupBox : public QGroupBox {
public:
    DialogGroupBox(const QString& title, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
