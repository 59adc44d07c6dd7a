#pragma once

#include "dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace quorbel {

/**
 * Dialogs for tests: records every message and input box instead of
 * showing it, and answers input boxes from a script (an empty text, as a
 * cancelled box gives, once the script is used up).
 */
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString text; ///< message text, or the input box's prompt
        QString title;
        bool operator==(const Shown &) const = default;
    };

    void showMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override;

    /// Replies the next input boxes give, in order.
    QStringList replies;
    QList<Shown> messages;
    QList<Shown> inputBoxes;
};

} // namespace quorbel
