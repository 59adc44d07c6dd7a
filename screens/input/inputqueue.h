#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QKeyEvent;
class QWidget;
class QWindow;

namespace quorbel {

/**
 * The program's one line of input that cannot be delivered yet, in the
 * order it came: what arrives while a screen is being left or opened or a
 * dialog is being opened, and whatever arrives behind it.
 *
 * Whoever opens or takes away a window holds the queue meanwhile (hold(),
 * then release() or releaseLater(), as many times each; or
 * holdUntilActive()). While it is held, or still has input waiting, the
 * keys, clicks and close requests the window system (or anything posting
 * to a window) sends the program's windows join its tail, so that nothing
 * overtakes what waits. Once nothing holds it, the waiting input is
 * delivered, one piece after the other, and each piece only when nothing
 * holds the queue again: a key that opens a dialog or leaves a screen is
 * followed by the next key only once that dialog or screen is in front and
 * active, where typing slowly would have sent it.
 *
 * A key goes where it is delivered: to the modal dialog in front if there
 * is one, otherwise to the focus widget of the key window (the open screen,
 * setKeyWindow()), otherwise to the window it was first aimed at. A key
 * aimed at a hidden window (a screen being left) goes the same way. A key
 * release goes where its press went: after it in the line if the press was
 * kept, straight on if the press was not. A click goes to the window it
 * was aimed at, if it still exists by then; a modal dialog blocks it, and
 * a close request, as it blocks the window system's.
 *
 * Input of other routes (an assistive technology's writes and actions)
 * joins the queue too, through enqueue(), and is carried out in its turn.
 *
 * A key the window system sends that goes straight on may be taken by a
 * filter behind this one, Qt's accessibility bridge, which asks the
 * screen reader about it first and hands a copy back to the window later.
 * Until that copy has come, or a moment has passed (the reader kept the
 * key), input waits as if held, so that a click does not overtake it.
 *
 * Input sent straight to a widget, past its window, does not wait here.
 * The queue is the first of the application's event filters whenever it
 * begins to take input; it lives as long as the application.
 */
class InputQueue : public QObject
{
public:
    /// The program's queue, made the first time it is asked for.
    static InputQueue &instance();

    /// Input waits from now on, until as many releases as holds.
    void hold();
    void release();
    /// release(), once the event loop comes round to it: after what has
    /// already arrived.
    void releaseLater();
    /// hold(), and its release once window is the active window, or a
    /// moment later on a desktop that activates no window, or when window
    /// goes; then released() is called. A focus change that a key makes in
    /// a window not yet active would come with the activation's reason, not
    /// the key's.
    void holdUntilActive(QWidget *window, std::function<void()> released = {});

    /// The window whose focus widget takes the keys when no modal dialog is
    /// in front: the open screen, or none.
    void setKeyWindow(QWidget *window);

    /**
     * Carries out deliver in its turn: after the input already waiting, once
     * nothing holds the queue, and never within this call, so that a dialog
     * the delivery opens does not hold up the caller. Nothing happens if
     * context is destroyed first.
     */
    void enqueue(QObject *context, std::function<void()> deliver);

    /**
     * For a delivery of typed text: the widget a key delivered now would
     * reach, the focus of the modal dialog in front or else of the key
     * window, or else of aimedAt's window.
     */
    QWidget *keyFocus(QWidget *aimedAt) const;

    /**
     * For a delivery: sends the event to receiver as input the queue has
     * let through, which it does not take again.
     */
    void send(QObject *receiver, QEvent *event);

    /// Whether input is waiting to be delivered.
    bool hasWaiting() const { return !m_waiting.empty(); }
    /// Whether input that comes now waits: something holds the queue or
    /// input is waiting already.
    bool isBusy() const { return m_holds > 0 || hasWaiting(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Waiting
    {
        QPointer<QObject> context;
        std::function<void()> deliver;
    };
    /// A key press that joined the line: its release goes where it went.
    struct KeptPress
    {
        int key;
        quint32 scanCode;
        std::shared_ptr<QPointer<QWindow>> deliveredTo;
    };

    /// A key sent on to a window, known by what a copy of it shows.
    struct KeyAway
    {
        QEvent::Type type;
        int key;
        quint32 scanCode;
    };

    explicit InputQueue(QObject *parent);

    void becomeFirstFilter();
    void stayFirstFilter();
    void append(QObject *context, std::function<void()> deliver);
    std::vector<KeptPress>::iterator keptPressOf(const QKeyEvent &key);
    void forgetKeptPress(const QKeyEvent &press);
    bool releaseAfterItsPress(const QKeyEvent &release);
    void lineUpRelease(QWindow *window, const QKeyEvent &release);
    void lineUpKeyPress(QWindow *window, const QKeyEvent &press);
    void lineUpClickOrWheel(QWindow *window, const QEvent &event);
    void lineUpCloseRequest(QWindow *window);
    QWidget *frontWindow() const;
    QWindow *keyTarget(QWindow *aimedAt) const;
    void watchPassingKey(const QWindow &window, const QKeyEvent &key);
    void keyTakenAway();
    bool isKeyHandedBack(const QEvent &event);
    void forgetKeysAway();
    void scheduleDelivery();
    void deliverWaiting();

    std::deque<Waiting> m_waiting;
    int m_holds = 0;
    bool m_deliveryScheduled = false;
    QPointer<QWidget> m_keyWindow;
    /// The presses kept whose releases have not come yet.
    std::vector<KeptPress> m_keptPresses;
    /// The event being sent by a delivery, which the filter lets pass.
    const QEvent *m_sending = nullptr;
    /// The window system's key just let pass to a window, until its widget
    /// has it: any later event at a window means a filter took it away.
    const QEvent *m_passingKey = nullptr;
    KeyAway m_passing {};
    /// Keys taken away whose copies have not come back yet, in order.
    std::deque<KeyAway> m_keysAway;
    QTimer m_keysAwayLimit;
};

} // namespace quorbel
