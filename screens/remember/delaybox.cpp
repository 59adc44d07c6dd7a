#include "delaybox.h"

#include "textvalue.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWindow>

#include <algorithm>
#include <string_view>

namespace quorbel {

namespace {

constexpr double kLongestDelaySeconds = 11.0;

} // namespace

DelayBox::DelayBox(QWidget *parent)
    : NumberBox(parent)
{
    // A delay may have a fraction.
    setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
    // A dropped text would change the delay without the box ever having the
    // focus, and so without its validation.
    setAcceptDrops(false);
}

bool DelayBox::isAcceptable() const
{
    const QByteArray utf8 = text().toUtf8();
    const std::string_view delay(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    if (!isNumberText(delay))
        return false;
    const double seconds = textValue(delay);
    return seconds >= 0.0 && seconds <= kLongestDelaySeconds;
}

bool DelayBox::refusesToLeave()
{
    // The window's focus widget rather than hasFocus(): a click that
    // activates the window may arrive before the activation does.
    if (window()->focusWidget() != this)
        return false;
    finishComposition();
    return !isAcceptable();
}

void DelayBox::focusInEvent(QFocusEvent *event)
{
    NumberBox::focusInEvent(event);
    // The window coming back, or a closed context menu, is no new focus.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // The text may have been written shorter meanwhile.
    const int length = static_cast<int>(text().size());
    const int start = std::min(m_selectionStart, length);
    setSelection(start, length - start);
}

void DelayBox::focusOutEvent(QFocusEvent *event)
{
    // Read before QLineEdit, which drops the selection when the focus moves
    // on and leaves the cursor at the selection's end.
    m_selectionStart = hasSelectedText() ? selectionStart() : cursorPosition();
    NumberBox::focusOutEvent(event);
}

void DelayBox::keyPressEvent(QKeyEvent *event)
{
    // Elsewhere the text could change where no move away is checked.
    if (window()->focusWidget() != this) {
        event->ignore();
        return;
    }
    NumberBox::keyPressEvent(event);
}

bool DelayBox::eventFilter(QObject *watched, QEvent *event)
{
    // The application's events, which a NumberBox watches: a click reaches
    // the window, and the application's filters with it, before the widget
    // under the pointer is picked and given the focus; a filter on that
    // widget would come too late to keep the focus here.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Decided afresh at every press, so that a swallowed press whose
        // release never came cannot take a later good click with it.
        m_swallowingClick = window()->focusWidget() == this
            && isAimedElsewhere(watched, *static_cast<QMouseEvent *>(event)) && refusesToLeave();
        if (m_swallowingClick)
            return true;
        break;
    case QEvent::MouseButtonRelease:
        // The release belongs to the press: swallowed exactly when the
        // press was, wherever the pointer has gone since.
        if (m_swallowingClick) {
            m_swallowingClick = static_cast<QMouseEvent *>(event)->buttons() != Qt::NoButton;
            return true;
        }
        break;
    default:
        break;
    }
    return NumberBox::eventFilter(watched, event);
}

bool DelayBox::isAimedElsewhere(QObject *watched, const QMouseEvent &event) const
{
    QWidget *const top = window();
    QWidget *target = nullptr;
    if (top->windowHandle() && watched == top->windowHandle()) {
        // From the window system: the window gets the click before the
        // widget under the pointer is chosen and given the focus.
        target = top->childAt(event.position().toPoint());
        if (!target)
            target = top;
    } else if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == top) {
        target = widget;
    }
    return target && target != this && !isAncestorOf(target);
}

} // namespace quorbel
