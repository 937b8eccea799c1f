/*
 * Examines a dialog through its window records and the Qt widgets behind them, and returns
 * findings as text, an empty list meaning none. Text width is compared with the room that the
 * style leaves inside an edit. Frame lines are not computed but looked up in a picture of the
 * group box and then intersected with the areas of the other controls. The dialog has to be on
 * show, because hidden widgets are passed over and a hidden dialog would yield no findings from
 * these two checks.
 */
#include "DialogLayoutChecks.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/WindowRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// The toolkit's fixed gap between an edit's frame and its text, and the cursor's width.
constexpr int kEditTextGap = 2;
constexpr int kCursorWidth = 1;

// The id comes first because many controls may have no text; a record without a text function gets
// empty quotes.
std::string Name(HWND control) {
    return std::to_string(int(control->id)) + " '" + (control->getText ? control->getText() : "") + "'";
}

// Null for a combo box without an edit, for other widgets and for a null widget, so callers test
// just the result.
QLineEdit* EditOf(QWidget* widget) {
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(widget);
}

int TextRoom(QLineEdit* edit) {
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The style subtracts the frame by this width, so an edit without a frame has to pass 0 or its
    // room would come out too small.
    option.lineWidth =
        edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QMargins margins = edit->textMargins();
    // The gap counts twice, once at either end of the text.
    return contents.width() - margins.left() - margins.right() - 2 * kEditTextGap;
}

// The frame's lines in the box's own coordinates: the rows and columns where the box's picture
// differs from its background, away from the title.
struct FrameLines {
    // -1 stands for a line that was not found.
    int top = -1;
    int bottom = -1;
    int left = -1;
    int right = -1;
};

FrameLines FindLines(QGroupBox* box) {
    // The picture holds the box and its own children. Controls that merely lie over it in the
    // dialog are not painted and cannot be mistaken for a line.
    const QImage picture = box->grab().toImage();
    if (picture.isNull())
        return {};
    // The centre is taken as background, so the box must paint nothing there.
    const QRgb background = picture.pixel(picture.width() / 2, picture.height() / 2);
    // The first of the positions from `from` towards `to` whose pixel is not the background.
    const auto first = [&](int from, int to, auto pixelAt) {
        const int step = from <= to ? 1 : -1;
        // Ending at to + step includes the last position in either direction.
        for (int i = from; i != to + step; i += step) {
            if (pixelAt(i) != background)
                return i;
        }
        return -1;
    };
    // Scanned near the right edge because the title sits at the left, and likewise near the bottom
    // for the row below.
    const int column = picture.width() - 4;
    const auto down = [&](int y) { return picture.pixel(column, y); };
    const int row = picture.height() - 4;
    const auto across = [&](int x) { return picture.pixel(x, row); };
    return {first(0, picture.height() - 1, down), first(picture.height() - 1, 0, down),
            first(0, picture.width() - 1, across), first(picture.width() - 1, 0, across)};
}

bool IsTitle(QWidget* control, QGroupBox* box, int top) {
    const QRect area = control->geometry();
    // The check box must straddle the top line and start less than 12 pixels from the box's left
    // edge: with the box at x = 10, one at 18 is a title and one at 22 is not. A box with a title
    // of its own has no such exception.
    return qobject_cast<QCheckBox*>(control) && box->title().isEmpty() && area.top() <= top &&
           area.bottom() >= top && area.left() - box->x() < 12;
}

} // namespace

namespace dialog_layout {

std::vector<std::string> Fill(CDialog& dialog, const std::vector<FieldText>& fields) {
    for (const FieldText& field : fields)
        dialog.SetDlgItemText(field.id, field.text);
    std::vector<std::string> unfilled;
    // Read back in a second loop, after the last text is set, so a field that the dialog rewrites
    // in answer to a later one is found as well.
    for (const FieldText& field : fields) {
        CString shown;
        dialog.GetDlgItemText(field.id, shown);
        if (shown != field.text)
            unfilled.push_back(std::to_string(field.id) + " shows '" + shown.GetString() + "'");
    }
    return unfilled;
}

std::vector<std::string> CutEdits(CDialog& dialog) {
    std::vector<std::string> cut;
    for (HWND control : dialog.GetSafeHwnd()->children) {
        QLineEdit* edit = EditOf(window_record::WidgetOf(control));
        if (!edit || !edit->isVisible() || edit->text().isEmpty())
            continue;
        // The cursor needs its column too: a text 60 pixels wide needs 61.
        const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->text()) + kCursorWidth;
        // A cursor away from the start is reported even if the text fits.
        if (needed > TextRoom(edit) || edit->cursorPosition() != 0)
            cut.push_back(Name(control) + " needs " + std::to_string(needed) + " has " +
                          std::to_string(TextRoom(edit)) + " cursor " +
                          std::to_string(edit->cursorPosition()));
    }
    return cut;
}

std::vector<std::string> FramesThroughControls(CDialog& dialog) {
    std::vector<std::string> crossed;
    const std::vector<HWND>& children = dialog.GetSafeHwnd()->children;
    for (HWND group : children) {
        auto* box = qobject_cast<QGroupBox*>(window_record::WidgetOf(group));
        if (!box || !box->isVisible())
            continue;
        const FrameLines lines = FindLines(box);
        // Moves the lines from the box's coordinates to those that geometry() uses for the
        // controls.
        const QPoint at = box->pos();
        const QRect top(at.x(), at.y() + lines.top, box->width(), 1);
        const QRect bottom(at.x(), at.y() + lines.bottom, box->width(), 1);
        // Stops just above the bottom line, which has its own rectangle.
        const QRect left(at.x() + lines.left, at.y() + lines.top, 1, lines.bottom - lines.top);
        const QRect right(at.x() + lines.right, at.y() + lines.top, 1, lines.bottom - lines.top);
        for (HWND other : children) {
            QWidget* control = window_record::WidgetOf(other);
            // Group boxes are not compared with one another, so nested or touching frames are no
            // finding.
            if (other == group || !control->isVisible() || qobject_cast<QGroupBox*>(control))
                continue;
            const QRect area = control->geometry();
            // The title exception holds for the top line alone; a check box that also touches
            // another line is still reported, once per pair.
            const bool onTop = area.intersects(top) && !IsTitle(control, box, top.y());
            if (onTop || area.intersects(bottom) || area.intersects(left) || area.intersects(right))
                crossed.push_back(Name(group) + " through " + Name(other));
        }
    }
    return crossed;
}

} // namespace dialog_layout
