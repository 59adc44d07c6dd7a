#include "scripteddialogs.h"

namespace quorbel {

void ScriptedDialogs::showMessage(const QString &text, const QString &title)
{
    messages.append({text, title});
}

QString ScriptedDialogs::askText(const QString &prompt, const QString &title)
{
    inputBoxes.append({prompt, title});
    return replies.isEmpty() ? QString() : replies.takeFirst();
}

} // namespace quorbel
