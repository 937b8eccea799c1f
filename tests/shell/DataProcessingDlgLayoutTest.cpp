#include "DataProcessingDlgFixture.h"
#include "DialogLayoutChecks.h"

#include "karvel/shell/DataProcessingDlgIds.h"
#include "karvel/shell/DataProcessingDlgTemplate.h"

#include "platform/gui/CDialog.h"
#include "platform/gui/WindowRecord.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using DataProcessingDlgLayoutTest = DataProcessingDlgFixture;

// The text a control shows, without its mnemonic marks.
QString Shown(const QString& text) {
    QString shown = text;
    return shown.remove(QRegularExpression("&(?!&)"));
}

// Room that a text needs above and below it in a control of its kind: a static text, at its
// width, needs its lines with its frame and the indent that a frame brings (the pixel the toolkit
// adds below its last line may go).
int NeededHeight(const QWidget* widget) {
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text().isEmpty() ? 0 : label->heightForWidth(label->width()) - 1;
    return QFontMetrics(widget->font()).height() - 2;
}

// Room that a text needs beside it in a control of its kind.
int NeededWidth(const QWidget* widget) {
    const QFontMetrics metrics(widget->font());
    if (auto* group = qobject_cast<const QGroupBox*>(widget))
        return group->title().isEmpty() ? 0 : metrics.horizontalAdvance(Shown(group->title())) + 12;
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return metrics.horizontalAdvance(label->text());
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))
        return static_cast<const QAbstractButton*>(widget)->sizeHint().width();
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return metrics.horizontalAdvance(Shown(button->text())) + 6;
    return 0;
}

struct Shot {
    std::string name;
    QRect rect;
    bool group;
};

TEST_F(DataProcessingDlgLayoutTest, EveryControlIsLaidOutWithItsWholeText) {
    std::vector<Shot> shots;
    QImage picture;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_AMPLITUDE_EQUALIZATION)
        .Do([&](CDialog& d) {
            QWidget* client = d.GetSafeHwnd()->client;
            picture = window_record::WidgetOf(d.GetSafeHwnd())->grab().toImage();
            for (HWND control : d.GetSafeHwnd()->children) {
                QWidget* widget = window_record::WidgetOf(control);
                const std::string name =
                    std::to_string(int(control->id)) + " " + (control->getText ? control->getText() : "");
                SCOPED_TRACE(name);
                EXPECT_TRUE(widget->isVisible());
                EXPECT_TRUE(client->rect().contains(widget->geometry())) << "outside the dialog";
                EXPECT_LE(NeededWidth(widget), widget->width()) << "text cut";
                EXPECT_LE(NeededHeight(widget), widget->height()) << "text cut";
                shots.push_back({name, widget->geometry(), qobject_cast<QGroupBox*>(widget) != nullptr});
            }
        })
        .Click(IDCANCEL);
    RunDialog();
    EXPECT_EQ(shots.size(), DataProcessingDlgTemplate().controls.size());
    // Controls overlap only the group boxes they sit in.
    for (std::size_t i = 0; i < shots.size(); ++i) {
        for (std::size_t j = i + 1; j < shots.size(); ++j) {
            if (!shots[i].group && !shots[j].group) {
                EXPECT_FALSE(shots[i].rect.intersects(shots[j].rect))
                    << shots[i].name << " / " << shots[j].name;
            }
        }
    }
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save("DataProcessingDlg.png"));
}

// A number wider than its field shows its first digits, never only its last ones.
TEST_F(DataProcessingDlgLayoutTest, EveryEditShowsItsTextFromTheStart) {
    int edits = 0;
    dialogs.Expect(IDD_DATAPROCESSING)
        .Click(IDC_IMPERIAL)
        .Do([&](CDialog& d) {
            for (HWND control : d.GetSafeHwnd()->children) {
                QWidget* widget = window_record::WidgetOf(control);
                auto* edit = qobject_cast<QLineEdit*>(widget);
                if (auto* combo = qobject_cast<QComboBox*>(widget))
                    edit = combo->lineEdit();
                if (!edit || edit->text().isEmpty())
                    continue;
                ++edits;
                SCOPED_TRACE(edit->text().toStdString());
                EXPECT_EQ(edit->cursorPosition(), 0);
            }
        })
        .Click(IDCANCEL);
    RunDialog();
    EXPECT_GE(edits, 10);
}

// The dialog writes its numbers with six decimals, so a data rectangle in feet, a depth or a local
// background of a hundred metres or more and a maximum gain of hundreds take ten or eleven
// characters: every field has room for eleven.
const std::vector<dialog_layout::FieldText> kWidestTexts = {
    {IDC_DATALIMIT_LEFT, "-100.000000"},  {IDC_DATALIMIT_UPPER, "1000.000000"},
    {IDC_DATALIMIT_RIGHT, "1000.000000"}, {IDC_DATALIMIT_LOWER, "-100.000000"},
    {IDC_EDIT_BGRSUBSIZE, "1000.000000"}, {IDC_EDIT_VELOCITY, "1000.000000"},
    {IDC_RESOLUTION, "1000.000000"},      {IDC_THICKNESS, "1000.000000"},
    {IDC_OVERLAP, "1000.000000"},         {IDC_MAXDEPTH, "1000.000000"},
    {IDC_INTLIMIT, "1000.000000"},        {IDC_AMPLITUDE_EQ, "1000.000000"},
    {IDC_START_GAIN, "1000.000000"},      {IDC_MAX_GAIN, "1000.000000"},
};

// In both unit systems, with the equalisation gains shown greyed and then editable: every field
// shows its whole number from its start, the dialog's own and the widest it meets, and no group
// box's frame runs through a control.
TEST_F(DataProcessingDlgLayoutTest, FieldsShowTheirWholeNumbersAndFramesPassBesideTheControls) {
    struct Case {
        const char* name;
        int units;
        int gains;
    };
    const Case cases[] = {
        {"DataProcessingMetricAutoGains", IDC_METRIC, IDC_AMPLITUDE_EQ_AUTO},
        {"DataProcessingImperialUserGains", IDC_IMPERIAL, IDC_AMPLITUDE_EQ_USER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> cut, unfilled, cutWidest, crossed;
        QImage picture;
        dialogs.Expect(IDD_DATAPROCESSING)
            .Click(c.units)
            .Click(IDC_AMPLITUDE_EQUALIZATION)
            .Click(c.gains)
            .Do([&](CDialog& d) {
                cut = dialog_layout::CutEdits(d);
                unfilled = dialog_layout::Fill(d, kWidestTexts);
                cutWidest = dialog_layout::CutEdits(d);
                crossed = dialog_layout::FramesThroughControls(d);
                picture = window_record::WidgetOf(d.GetSafeHwnd())->grab().toImage();
            })
            .Click(IDCANCEL);
        RunDialog();
        EXPECT_EQ(cut, std::vector<std::string>());
        EXPECT_EQ(unfilled, std::vector<std::string>());
        EXPECT_EQ(cutWidest, std::vector<std::string>());
        EXPECT_EQ(crossed, std::vector<std::string>());
        EXPECT_TRUE(picture.save(QString(c.name) + ".png"));
    }
}

} // namespace
