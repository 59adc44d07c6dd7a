#pragma once

#include "dialogs.h"

#include <QObject>

namespace quorbel {

/**
 * The screens' dialogs, one at a time: passes each on to the real ones,
 * unless a dialog is open already, and then shows nothing (an input box
 * gives "", as if cancelled). The window a modal dialog blocks takes no
 * input, so only a call that bypasses it (input sent straight to a widget)
 * could ask for a second one.
 *
 * Tells when the open dialog has closed, so that whoever shows the screens
 * closes none under a dialog of its own.
 */
class ExclusiveDialogs : public QObject, public Dialogs
{
    Q_OBJECT

public:
    /// The real dialogs, which must outlive this object.
    explicit ExclusiveDialogs(Dialogs &dialogs, QObject *parent = nullptr);

    void showMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override;

    bool isOpen() const { return m_open; }

Q_SIGNALS:
    /// The open dialog has closed; the call that opened it has not yet
    /// returned to its screen.
    void closed();

private:
    Dialogs &m_dialogs;
    bool m_open = false;
};

} // namespace quorbel
