/*
 * Logs each call and returns at once; askText() takes replies from the front, so they must be
 * filled beforehand.
 */
#include "scripteddialogs.h"

namespace quorbel {

void ScriptedDialogs::showMessage(QWidget * /*owner*/, const QString &text, const QString &title)
{
    messages.append({text, title});
}

QString ScriptedDialogs::askText(QWidget * /*owner*/, const QString &prompt, const QString &title)
{
    inputBoxes.append({prompt, title});
    return replies.isEmpty() ? QString() : replies.takeFirst();
}

} // namespace quorbel
