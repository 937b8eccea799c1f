/*
 * Builds a Qt dialog from a text template on standard input and runs it until that input closes.
 * RunDetachedDialogHost reads the whole template first, so bad input ends the program before any
 * window exists. HostDialog then turns each control into a widget scaled by DialogUnits, and an
 * AnimationLabel steps through the clip on its own timer. The QApplication must exist before
 * HostDialog is built, since measuring fonts and making widgets depend on it.
 */
#include "platform/gui/DetachedDialogHost.h"

#include "platform/gui/DetachedDialogTemplate.h"
#include "platform/gui/DialogUnits.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <iostream>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

// Plays the clip in a loop, centred in the control; the colour of the first pixel is
// transparent.
class AnimationLabel : public QLabel {
public:
    AnimationLabel(const AnimationClip& clip, QWidget* parent) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        for (const auto& frame : clip.frames) {
            // The stride is given because QImage otherwise expects rows padded to 4 bytes: 5
            // pixels take 15 bytes here, not 16. The image borrows the frame's bytes, and the
            // conversion below makes its own copy.
            QImage image(frame.data(), clip.width, clip.height, clip.width * 3, QImage::Format_RGB888);
            QImage withAlpha = image.convertToFormat(QImage::Format_ARGB32);
            // Taken before the loop, which clears this very pixel first.
            const QRgb key = withAlpha.pixel(0, 0);
            for (int y = 0; y < withAlpha.height(); ++y) {
                auto* row = reinterpret_cast<QRgb*>(withAlpha.scanLine(y));
                for (int x = 0; x < withAlpha.width(); ++x) {
                    if (row[x] == key)
                        row[x] = qRgba(0, 0, 0, 0);
                }
            }
            m_frames.push_back(QPixmap::fromImage(withAlpha));
        }
        // Without frames the timer never starts, so the modulo below never divides by zero.
        if (m_frames.empty())
            return;
        setPixmap(m_frames[0]);
        // Whole milliseconds, rounded down: 66667 microseconds become 66. The lower bound of 1
        // avoids a timer of 0, which would fire on each pass of the event loop.
        m_timer.setInterval(std::max(1, clip.microsecondsPerFrame / 1000));
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_current = (m_current + 1) % static_cast<int>(m_frames.size());
            setPixmap(m_frames[static_cast<std::size_t>(m_current)]);
        });
        m_timer.start();
    }
    int FrameCount() const { return static_cast<int>(m_frames.size()); }
    int CurrentFrame() const { return m_current; }
    int Interval() const { return m_timer.interval(); }

private:
    std::vector<QPixmap> m_frames;
    QTimer m_timer;
    int m_current = 0;
};

// Room beside the title for the window manager's icon and buttons, in heights of its font.
constexpr int kTitleButtonHeights = 8;

// The width at which a window manager shows the whole title (in a bold face of the desktop's
// font) beside its buttons; a narrow dialog would have it cut ("Pro... sing").
int TitleWidth(const QString& title) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    // A font 16 pixels high adds 8 * 16 = 128 pixels to the title's own width.
    return metrics.horizontalAdvance(title) + kTitleButtonHeights * metrics.height();
}

// A dialog that takes no input: Escape, Enter and closing from the title bar change nothing.
class HostDialog : public QDialog {
public:
    explicit HostDialog(const DetachedDialogTemplate& dialog)
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint) {
        // Set before the controls are made, as they inherit it, and the units are measured from
        // the same font.
        const QFont font = DialogUnits::Font(dialog.fontFace, dialog.pointSize);
        setFont(font);
        setWindowTitle(QString::fromStdString(dialog.caption));
        const DialogUnits units(font);
        // Reads the title back, so the caption must be set by now. Widening for the title leaves
        // the controls where the template puts them, with spare room at the right.
        setFixedSize(std::max(units.X(dialog.width), TitleWidth(windowTitle())), units.Y(dialog.height));
        for (const DetachedControl& control : dialog.controls) {
            QWidget* widget = MakeControl(control, dialog.clip);
            widget->setGeometry(units.X(control.x), units.Y(control.y), units.X(control.width),
                                units.Y(control.height));
            widget->setEnabled(control.enabled);
            // Hiding a control explicitly keeps it hidden when the dialog is shown later.
            widget->setVisible(control.visible);
            m_controls.push_back({control, widget});
        }
    }

    void Describe(std::ostream& out) const {
        out << "window " << (isVisible() ? 1 : 0) << ' '
            << DetachedDialogTemplate::Escape(windowTitle().toStdString()) << '\n';
        for (const auto& [control, widget] : m_controls) {
            std::string text;
            // An AnimationLabel is a QLabel too, so the map is asked in order to leave its text
            // empty.
            if (auto* label = dynamic_cast<QLabel*>(widget); label && !m_animation.count(widget))
                text = label->text().toStdString();
            if (auto* button = dynamic_cast<QPushButton*>(widget))
                text = button->text().toStdString();
            out << "control " << control.id << ' ' << DetachedDialogTemplate::KindName(control.kind) << ' '
                << (widget->isVisible() ? 1 : 0) << ' ' << (widget->isEnabled() ? 1 : 0) << ' '
                << DetachedDialogTemplate::Escape(text) << '\n';
        }
        for (const auto& [widget, animation] : m_animation) {
            out << "animation " << animation->FrameCount() << ' ' << animation->Interval() << ' '
                << animation->CurrentFrame() << '\n';
        }
    }

    void accept() override {}
    void reject() override {}

protected:
    // QDialog's handler would turn Escape into reject and Enter into a click on the default
    // button; not calling it keeps both without effect.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }
    void closeEvent(QCloseEvent* event) override { event->ignore(); }

private:
    QWidget* MakeControl(const DetachedControl& control, const AnimationClip& clip) {
        const QString text = QString::fromStdString(control.text);
        switch (control.kind) {
        case DetachedControl::Kind::Animation: {
            auto* animation = new AnimationLabel(clip, this);
            // Key and value are the same object: Describe looks it up as a plain widget and needs
            // the derived type for the frame numbers.
            m_animation.emplace(animation, animation);
            return animation;
        }
        case DetachedControl::Kind::DefPushButton:
        case DetachedControl::Kind::PushButton: {
            auto* button = new QPushButton(text, this);
            button->setDefault(control.kind == DetachedControl::Kind::DefPushButton);
            button->setAutoDefault(false);
            return button;
        }
        default:
            break;
        }
        // Each remaining kind, an edit field or a list box included, appears as its text in a
        // label. The plain text format keeps markup in it literal.
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    }

    std::vector<std::pair<DetachedControl, QWidget*>> m_controls;
    std::map<QWidget*, AnimationLabel*> m_animation;
};

// Called after the window is shown, because the frame's size is not known earlier. Without a
// screen the window stays where it is.
void CentreOnScreen(QWidget& window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window.frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

void Press(QWidget& window, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(&window, &release);
}

void RunFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int RunDetachedDialogHost(int argc, char** argv) {
    const bool describe = argc > 1 && std::strcmp(argv[1], "--describe") == 0;
    const auto dialogTemplate = DetachedDialogTemplate::Read(std::cin);
    if (!dialogTemplate) {
        std::cerr << "karvel-dialog-host: no complete dialog template on standard input\n";
        return 2;
    }
    QApplication application(argc, argv);
    // On Unix QApplication adopts the user's locale, so the decimal point is restored after it is
    // made.
    std::setlocale(LC_NUMERIC, "C");
    HostDialog dialog(*dialogTemplate);
    // It only shows that the program works: the keyboard stays with the program's own windows, so
    // a message box that comes up meanwhile keeps the focus.
    dialog.setAttribute(Qt::WA_ShowWithoutActivating);
    dialog.setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    dialog.show();
    CentreOnScreen(dialog);
    dialog.repaint();
    if (describe) {
        RunFor(400);
        Press(dialog, Qt::Key_Escape);
        Press(dialog, Qt::Key_Return);
        Press(dialog, Qt::Key_Enter);
        RunFor(50);
        dialog.Describe(std::cout);
        return 0;
    }
    // The closed pipe is the signal to end, whether the owner closed it or died.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&input] {
        char buffer[256];
        // Bytes that still arrive are dropped. A result of 0 means the pipe is closed, and a read
        // error ends the program in the same way.
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n > 0)
            return;
        // A closed pipe stays readable, so the notifier would keep firing until the loop ends.
        input.setEnabled(false);
        // exit, not quit: quit asks the windows first, and this one refuses to close.
        QApplication::exit(0);
    });
    return application.exec();
}
