#pragma once

#include "dialogs.h"

#include <QObject>

namespace quorbel {

/**
 * Passes the screens' dialogs on to the real ones and counts those that are
 * open, so that a screen is never closed under a dialog of its own: the
 * switch waits for allClosed().
 *
 * One dialog at a time: a dialog asked for while another is open is not
 * shown (an input box gives "", as if cancelled). The window a modal dialog
 * blocks takes no input, so only input that bypasses the window could ask.
 */
class DialogCounter : public QObject, public Dialogs
{
    Q_OBJECT

public:
    /// The real dialogs, which must outlive the counter.
    explicit DialogCounter(Dialogs &dialogs, QObject *parent = nullptr);

    void showMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override;

    bool anyOpen() const { return m_open > 0; }

Q_SIGNALS:
    /// The last open dialog has closed; the call that opened it has not yet
    /// returned to its screen.
    void allClosed();

private:
    void closed();

    Dialogs &m_dialogs;
    int m_open = 0;
};

} // namespace quorbel
