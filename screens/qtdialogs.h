#pragma once

#include "dialogs.h"

namespace quorbel {

/// The program's dialogs: Qt's message box and input box, modal to the
/// active window.
class QtDialogs : public Dialogs
{
public:
    void showMessage(const QString &text, const QString &title) override;
    QString askText(const QString &prompt, const QString &title) override;
};

} // namespace quorbel
