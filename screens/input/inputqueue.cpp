#include "inputqueue.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>
#include <utility>

namespace quorbel {

namespace {

// A mouse button event made again when its turn comes, as the window
// system's would have been: a mouse event takes some of its state from its
// device's one shared point when it is made, so one made long before is
// not the same click.
std::function<QMouseEvent()> remade(const QMouseEvent &event)
{
    const QEvent::Type type = event.type();
    const QPointF local = event.position();
    const QPointF scene = event.scenePosition();
    const QPointF global = event.globalPosition();
    const Qt::MouseButton button = event.button();
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QPointingDevice *device = event.pointingDevice();
    return
        [=] { return QMouseEvent(type, local, scene, global, button, buttons, modifiers, device); };
}

std::function<QWheelEvent()> remade(const QWheelEvent &event)
{
    const QPointF local = event.position();
    const QPointF global = event.globalPosition();
    const QPoint pixelDelta = event.pixelDelta();
    const QPoint angleDelta = event.angleDelta();
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const Qt::ScrollPhase phase = event.phase();
    const bool inverted = event.inverted();
    const Qt::MouseEventSource source = event.source();
    const QPointingDevice *device = event.pointingDevice();
    return [=] {
        return QWheelEvent(local, global, pixelDelta, angleDelta, buttons, modifiers, phase,
            inverted, source, device);
    };
}

bool isClickOrWheel(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

// How long input waits for a window just shown to be activated, where the
// desktop does not activate it.
constexpr int kLongestActivationWaitMs = 500;

// How long input waits for a key that a filter behind the queue took away:
// Qt's accessibility bridge hands it back once the screen reader answers,
// or once its own wait of 100 ms for the answer runs out; a key the reader
// keeps for itself never comes back.
constexpr int kLongestKeyAwayMs = 500;

bool isKey(const QEvent &event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

// One hold of the queue, released once its window is active, or when the
// wait runs out, or when the window goes.
class ActivationWait : public QObject
{
public:
    ActivationWait(QWidget *window, InputQueue &queue, std::function<void()> released)
        : QObject(window)
        , m_queue(queue)
        , m_released(std::move(released))
    {
        window->installEventFilter(this);
        // A timer of its own, which goes with it: a single shot would
        // outlive a window closed sooner.
        m_limit.setSingleShot(true);
        connect(&m_limit, &QTimer::timeout, this, &ActivationWait::finish);
        m_limit.start(kLongestActivationWaitMs);
        if (window->isActiveWindow())
            finish();
    }
    ~ActivationWait() override { finish(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate)
            finish();
        return false;
    }

private:
    void finish()
    {
        if (std::exchange(m_done, true))
            return;
        m_limit.stop();
        m_queue.release();
        if (m_released)
            m_released();
    }

    InputQueue &m_queue;
    std::function<void()> m_released;
    QTimer m_limit;
    bool m_done = false;
};

} // namespace

InputQueue &InputQueue::instance()
{
    static QPointer<InputQueue> queue;
    if (!queue)
        queue = new InputQueue(QCoreApplication::instance());
    return *queue;
}

InputQueue::InputQueue(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("inputQueue"));
    m_keysAwayLimit.setSingleShot(true);
    connect(&m_keysAwayLimit, &QTimer::timeout, this, &InputQueue::forgetKeysAway);
    becomeFirstFilter();
    if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance()) {
        connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &InputQueue::stayFirstFilter);
        connect(loop, &QAbstractEventDispatcher::awake, this, &InputQueue::stayFirstFilter);
    }
}

void InputQueue::becomeFirstFilter()
{
    // Installed again, it goes first: a filter installed since (a box that
    // watches the clicks of its window, a screen being left) must not act
    // on input before it has taken its place in the line.
    QCoreApplication::instance()->installEventFilter(this);
}

// Qt's accessibility bridge installs its filter whenever a screen reader
// begins or ends to listen, and so goes ahead of the queue, where it would
// take the window system's keys before the queue has seen them. Between two
// turns of the event loop the queue takes its place again.
void InputQueue::stayFirstFilter()
{
    if (QAccessible::isActive())
        becomeFirstFilter();
}

void InputQueue::hold()
{
    ++m_holds;
    becomeFirstFilter();
}

void InputQueue::release()
{
    if (m_holds == 0)
        return;
    if (--m_holds == 0)
        scheduleDelivery();
}

void InputQueue::releaseLater()
{
    QMetaObject::invokeMethod(this, &InputQueue::release, Qt::QueuedConnection);
}

void InputQueue::holdUntilActive(QWidget *window, std::function<void()> released)
{
    hold();
    new ActivationWait(window, *this, std::move(released));
}

void InputQueue::setKeyWindow(QWidget *window)
{
    m_keyWindow = window;
}

void InputQueue::enqueue(QObject *context, std::function<void()> deliver)
{
    append(context, std::move(deliver));
    scheduleDelivery();
}

void InputQueue::append(QObject *context, std::function<void()> deliver)
{
    if (!isBusy())
        becomeFirstFilter();
    m_waiting.push_back({context, std::move(deliver)});
}

void InputQueue::send(QObject *receiver, QEvent *event)
{
    const QEvent *const outer = std::exchange(m_sending, event);
    QCoreApplication::sendEvent(receiver, event);
    m_sending = outer;
}

bool InputQueue::eventFilter(QObject *watched, QEvent *event)
{
    // Only what reaches a window, as the window system's input does; what
    // Qt hands on from there to a widget has passed already.
    if (event == m_sending)
        return false;
    if (!watched->isWindowType()) {
        if (event == m_passingKey && event->spontaneous())
            m_passingKey = nullptr;
        return false;
    }
    if (m_passingKey != nullptr)
        keyTakenAway();
    if (isKeyHandedBack(*event))
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (event->type() == QEvent::KeyRelease) {
        const auto &release = *static_cast<QKeyEvent *>(event);
        if (!m_keptPresses.empty() && releaseAfterItsPress(release))
            return true;
        if (isBusy()) {
            // Its press went straight on, but what came between them waits:
            // the release waits behind it, for the window its press went to.
            lineUpRelease(window, release);
            return true;
        }
        watchPassingKey(*window, release);
        return false;
    }
    const bool keyPress = event->type() == QEvent::KeyPress;
    // A screen being left keeps its window, hidden, until the next one is
    // active: what the window system still sends it belongs to the next.
    if (!isBusy() && !(keyPress && !window->isVisible())) {
        if (keyPress) {
            forgetKeptPress(*static_cast<QKeyEvent *>(event));
            watchPassingKey(*window, *static_cast<QKeyEvent *>(event));
        }
        return false;
    }
    if (keyPress) {
        lineUpKeyPress(window, *static_cast<QKeyEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The window system's question whether a shortcut may take the key:
        // no, so that the key itself comes, joins the line and meets its
        // shortcuts when it is delivered.
        event->accept();
        return true;
    }
    if (isClickOrWheel(*event)) {
        lineUpClickOrWheel(window, *event);
        return true;
    }
    if (event->type() == QEvent::Close) {
        lineUpCloseRequest(window);
        return true;
    }
    return false;
}

// A window hands a key on to a widget at once, which the filter sees; Qt's
// accessibility bridge, a filter too, takes the window system's keys away
// instead while a screen reader listens. Nothing else takes a key from a
// window that shows.
void InputQueue::watchPassingKey(const QWindow &window, const QKeyEvent &key)
{
    if (!key.spontaneous() || !window.isVisible())
        return;
    m_passingKey = &key;
    m_passing = {key.type(), key.key(), key.nativeScanCode()};
}

void InputQueue::keyTakenAway()
{
    m_passingKey = nullptr;
    if (m_keysAway.empty())
        hold();
    m_keysAway.push_back(m_passing);
    m_keysAwayLimit.start(kLongestKeyAwayMs);
}

// The copy of the oldest key taken away goes on ahead of whatever came
// after that key; once none is away, that input follows.
bool InputQueue::isKeyHandedBack(const QEvent &event)
{
    if (m_keysAway.empty() || event.spontaneous() || !isKey(event))
        return false;
    const auto &key = static_cast<const QKeyEvent &>(event);
    const KeyAway &oldest = m_keysAway.front();
    if (oldest.type != key.type() || oldest.key != key.key()
        || oldest.scanCode != key.nativeScanCode())
        return false;
    m_keysAway.pop_front();
    if (m_keysAway.empty()) {
        m_keysAwayLimit.stop();
        release();
    }
    return true;
}

void InputQueue::forgetKeysAway()
{
    if (m_keysAway.empty())
        return;
    m_keysAway.clear();
    release();
}

std::vector<InputQueue::KeptPress>::iterator InputQueue::keptPressOf(const QKeyEvent &key)
{
    return std::find_if(m_keptPresses.begin(), m_keptPresses.end(), [&key](const KeptPress &kept) {
        return kept.key == key.key() && kept.scanCode == key.nativeScanCode();
    });
}

// A press of the key that goes straight on: the key was let go where the
// queue did not see it (in another program, say), and this press's release
// must not go where the kept one went.
void InputQueue::forgetKeptPress(const QKeyEvent &press)
{
    if (m_keptPresses.empty())
        return;
    const auto kept = keptPressOf(press);
    if (kept != m_keptPresses.end())
        m_keptPresses.erase(kept);
}

bool InputQueue::releaseAfterItsPress(const QKeyEvent &release)
{
    const auto press = keptPressOf(release);
    // A press that went straight on was met by Qt's own delivery, and so is
    // its release.
    if (press == m_keptPresses.end())
        return false;
    const std::shared_ptr<QPointer<QWindow>> to = press->deliveredTo;
    m_keptPresses.erase(press);
    const std::shared_ptr<QKeyEvent> kept(release.clone());
    const auto deliver = [this, to, kept] {
        if (*to != nullptr)
            send(to->data(), kept.get());
    };
    if (isBusy())
        append(this, deliver);
    else
        deliver();
    return true;
}

void InputQueue::lineUpRelease(QWindow *window, const QKeyEvent &release)
{
    const QPointer<QWindow> to(window);
    const std::shared_ptr<QKeyEvent> kept(release.clone());
    append(this, [this, to, kept] {
        if (to != nullptr)
            send(to.data(), kept.get());
    });
}

void InputQueue::lineUpKeyPress(QWindow *window, const QKeyEvent &press)
{
    forgetKeptPress(press);
    const auto to = std::make_shared<QPointer<QWindow>>();
    m_keptPresses.push_back({press.key(), press.nativeScanCode(), to});
    const QPointer<QWindow> aimedAt(window);
    const std::shared_ptr<QKeyEvent> kept(press.clone());
    append(this, [this, aimedAt, kept, to] {
        *to = keyTarget(aimedAt);
        if (*to != nullptr)
            send(to->data(), kept.get());
    });
}

void InputQueue::lineUpClickOrWheel(QWindow *window, const QEvent &event)
{
    if (event.type() == QEvent::Wheel) {
        const auto make = remade(static_cast<const QWheelEvent &>(event));
        append(window, [this, window, make] {
            QWheelEvent wheel = make();
            send(window, &wheel);
        });
        return;
    }
    const auto make = remade(static_cast<const QMouseEvent &>(event));
    append(window, [this, window, make] {
        QMouseEvent click = make();
        send(window, &click);
    });
}

void InputQueue::lineUpCloseRequest(QWindow *window)
{
    append(window, [this, window] {
        // Qt drops the window system's close request for a window that a
        // modal dialog blocks.
        QWindow *modal = QGuiApplication::modalWindow();
        if (modal != nullptr && modal != window)
            return;
        QCloseEvent close;
        send(window, &close);
    });
}

QWidget *InputQueue::frontWindow() const
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : m_keyWindow.data();
}

// A window hands a key to its focus widget, or to a popup it has open; a
// window that a modal dialog blocks drops it.
QWindow *InputQueue::keyTarget(QWindow *aimedAt) const
{
    QWidget *front = frontWindow();
    QWindow *window = front != nullptr ? front->windowHandle() : nullptr;
    return window != nullptr ? window : aimedAt;
}

QWidget *InputQueue::keyFocus(QWidget *aimedAt) const
{
    QWidget *front = frontWindow();
    if (front == nullptr && aimedAt != nullptr)
        front = aimedAt->window();
    if (front == nullptr)
        return nullptr;
    return front->focusWidget() != nullptr ? front->focusWidget() : front;
}

void InputQueue::scheduleDelivery()
{
    if (m_deliveryScheduled || m_waiting.empty())
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &InputQueue::deliverWaiting, Qt::QueuedConnection);
}

void InputQueue::deliverWaiting()
{
    m_deliveryScheduled = false;
    if (m_holds > 0 || m_waiting.empty())
        return;
    // One piece per turn of the event loop, as when typed slowly: what the
    // piece made the program post for later (a repaint, a deferred update
    // of a text box, a deletion) is done before the next one comes. The
    // piece leaves the line first: a dialog it opens delivers what follows
    // from within its own loop.
    Waiting next = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (next.context)
        next.deliver();
    scheduleDelivery();
}

} // namespace quorbel
