/*
 * Plays a clip on the control's QLabel. Open turns the clip's frames into pixmaps inside a Player,
 * a child object of the label; the other methods find that Player again through PlayerOf, so the
 * control itself stores nothing about the clip. While playing, a timer calls Next, which shows the
 * next frame, starts the range again or stops.
 */
#include "platform/gui/CAnimateCtrl.h"

#include "platform/gui/ResourceTable.h"
#include "platform/gui/WinControls.h"
#include "platform/gui/WindowRecord.h"

#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <vector>

IMPLEMENT_DYNAMIC(CAnimateCtrl, CWnd)

namespace {

// The clip's state lives with the label, so it goes when the control goes.
class Player : public QObject {
public:
    Player(QLabel* label, const AnimationClip& clip) : QObject(label), m_label(label) {
        for (const auto& frame : clip.frames) {
            // The QImage only refers to the clip's bytes, with rows packed at three bytes a pixel;
            // the pixmap made from it holds its own pixels.
            const QImage image(frame.data(), clip.width, clip.height, clip.width * 3, QImage::Format_RGB888);
            m_frames.push_back(QPixmap::fromImage(image));
        }
        // Whole milliseconds, at least 1: 40000 microseconds give 40, while 500 would give 0 and
        // make the timer fire as fast as the event loop allows.
        m_timer.setInterval(std::max(1, clip.microsecondsPerFrame / 1000));
        connect(&m_timer, &QTimer::timeout, this, &Player::Next);
        Show(0);
    }
    void Play(int from, int to, int repeat) {
        m_from = std::clamp(from, 0, Last());
        // Clamped against m_from, so the range is never reversed: in a ten-frame clip, 7 to 3
        // plays frame 7 alone.
        m_to = std::clamp(to, m_from, Last());
        m_repeat = repeat;
        Show(m_from);
        m_timer.start();
    }
    void Stop() { m_timer.stop(); }
    bool IsPlaying() const { return m_timer.isActive(); }
    int Current() const { return m_current; }
    int Last() const { return std::max(0, int(m_frames.size()) - 1); }

private:
    void Next() {
        if (m_current < m_to) {
            Show(m_current + 1);
            return;
        }
        // Counted at the end of each pass: with 2, the first end leaves 1 and rewinds, the second
        // leaves 0 and stops on the last frame. A count that starts at 0 or below loops without
        // end.
        if (m_repeat > 0 && --m_repeat == 0) {
            m_timer.stop();
            return;
        }
        Show(m_from);
    }
    void Show(int index) {
        if (m_frames.empty())
            return;
        m_current = index;
        m_label->setPixmap(m_frames[std::size_t(index)]);
    }

    QLabel* m_label;
    std::vector<QPixmap> m_frames;
    QTimer m_timer;
    int m_current = 0;
    int m_from = 0;
    int m_to = 0;
    int m_repeat = -1;
};

QLabel* LabelOf(HWND window) {
    return qobject_cast<QLabel*>(window_record::WidgetOf(window));
}

Player* PlayerOf(HWND window) {
    QLabel* label = LabelOf(window);
    if (!label)
        return nullptr;
    for (QObject* child : label->children()) {
        // Player has no Q_OBJECT macro, so qobject_cast cannot be used to find it.
        if (auto* player = dynamic_cast<Player*>(child))
            return player;
    }
    return nullptr;
}

} // namespace

BOOL CAnimateCtrl::Open(UINT clipId) {
    QLabel* label = LabelOf(m_hWnd);
    const AnimationClip* clip = ResourceTable::FindAnimation(clipId);
    if (!label || !clip || clip->frames.empty())
        return FALSE;
    // The old player goes first, since PlayerOf returns the first one it finds among the children.
    delete PlayerOf(m_hWnd);
    label->setAlignment((m_hWnd->style & ACS_CENTER) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    auto* player = new Player(label, *clip);
    if (m_hWnd->style & ACS_AUTOPLAY)
        player->Play(0, player->Last(), -1);
    return TRUE;
}

BOOL CAnimateCtrl::Play(UINT from, UINT to, UINT repeat) {
    Player* player = PlayerOf(m_hWnd);
    if (!player)
        return FALSE;
    // A last frame of -1 is the clip's end.
    player->Play(int(from), to == UINT(-1) ? player->Last() : int(to), repeat == UINT(-1) ? -1 : int(repeat));
    return TRUE;
}

BOOL CAnimateCtrl::Stop() {
    Player* player = PlayerOf(m_hWnd);
    if (!player)
        return FALSE;
    player->Stop();
    return TRUE;
}

BOOL CAnimateCtrl::IsPlaying() const {
    Player* player = PlayerOf(m_hWnd);
    return player && player->IsPlaying();
}

int CAnimateCtrl::CurrentFrame() const {
    Player* player = PlayerOf(m_hWnd);
    return player ? player->Current() : -1;
}
