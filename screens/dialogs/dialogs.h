#pragma once

#include <QString>

class QWidget;

namespace quorbel {

/// The title a message box carries when it names no other.
inline QString applicationTitle()
{
    return QStringLiteral("quorbel");
}

/**
 * The modal dialogs the screens open, each over the screen that asks for
 * it (its owner). Both calls return only when the dialog is closed. Tests
 * put a scripted implementation in place of the real one.
 */
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    /// A message box with the text, the title, one OK button and no icon.
    virtual void showMessage(QWidget *owner, const QString &text, const QString &title) = 0;

    /// An input box with the prompt and the title, empty at first; returns
    /// the text typed, or an empty text when cancelled.
    virtual QString askText(QWidget *owner, const QString &prompt, const QString &title) = 0;

protected:
    Dialogs() = default;
    Dialogs(const Dialogs &) = default;
    Dialogs &operator=(const Dialogs &) = default;
};

} // namespace quorbel
