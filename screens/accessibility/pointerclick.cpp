#include "pointerclick.h"

#include "inputqueue.h"
#include "windowclick.h"

#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace quorbel {

namespace {

bool isReachable(const QWidget *control)
{
    if (!control->isVisible() || !control->isEnabled())
        return false;
    const QWidget *window = control->window();
    const QWidget *hit = window->childAt(control->mapTo(window, control->rect().center()));
    return hit == control || control->isAncestorOf(hit);
}

// Keeps one click from the control after Qt has given the focus on the
// click's way to it: the press and the release at its centre.
class ClickHider : public QObject
{
public:
    explicit ClickHider(QWidget *control)
        : m_control(control)
    {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_control
            || (event->type() != QEvent::MouseButtonPress
                && event->type() != QEvent::MouseButtonRelease))
            return false;
        return static_cast<const QMouseEvent *>(event)->position().toPoint()
            == m_control->rect().center();
    }

private:
    QWidget *m_control;
};

} // namespace

void PointerClick::post(QWidget *control, Effect effect)
{
    InputQueue::instance().enqueue(control, [control, effect] { clickNow(control, effect); });
}

void PointerClick::clickNow(QWidget *control, Effect effect)
{
    const WindowClick click(control, control->rect().center());
    if (click.window() == nullptr || !isReachable(control))
        return;
    const QPointer<QWidget> alive(control);
    std::optional<ClickHider> hider;
    if (effect == Effect::FocusOnly)
        hider.emplace(control);
    InputQueue &queue = InputQueue::instance();
    QMouseEvent press = click.press();
    queue.send(click.window(), &press);
    // The press may have taken the control's screen away.
    if (!alive)
        return;
    QMouseEvent release = click.release();
    queue.send(click.window(), &release);
}

} // namespace quorbel
