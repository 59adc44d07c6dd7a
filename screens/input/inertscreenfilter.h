#pragma once

#include "typedahead.h"

#include <QObject>

class QWidget;

namespace quorbel {

/**
 * Makes a screen inert for as long as the filter exists: the input aimed at
 * the screen (mouse, keys, shortcuts, input method, drops) and its close box
 * are not carried out. The keys are kept, as typed ahead, for whatever
 * window follows; everything else is dropped. Dialogs the screen opened are
 * not part of it and go on being answered.
 *
 * A screen that is being left is inert as if it were already gone: input
 * aimed at it or at any of its widgets, and the ticks of its timers. A
 * screen whose modal dialog is about to show is inert as the dialog will
 * make it: the input that reaches its window, as the window system's does;
 * its timers tick on.
 *
 * The filter watches the whole application from its construction to its
 * destruction. Installed last, it sees every event before the application's
 * other filters do. The screen must outlive it.
 */
class InertScreenFilter : public QObject
{
public:
    enum class Reason { Leaving, DialogOpening };

    InertScreenFilter(QWidget *screen, Reason reason);
    ~InertScreenFilter() override;

    /// The keys aimed at the screen so far, which it did not handle.
    TypedAhead takeTypedAhead() { return std::move(m_typedAhead); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isPartOfScreen(const QObject *object) const;
    bool isCarriedOut(const QEvent &event) const;

    QWidget *m_screen;
    Reason m_reason;
    TypedAhead m_typedAhead;
};

} // namespace quorbel
