#pragma once

#include "dialogs.h"

namespace quorbel {

/// The program's dialogs: Qt's message box and input box, modal over
/// their owner.
class QtDialogs : public Dialogs
{
public:
    void showMessage(QWidget *owner, const QString &text, const QString &title) override;
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override;
};

} // namespace quorbel
