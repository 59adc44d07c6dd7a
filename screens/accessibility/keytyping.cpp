#include "keytyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace quorbel {

namespace {

// Qt numbers the keys of printable characters by the character itself, a
// letter by its capital.
int keyOf(char32_t character)
{
    return static_cast<int>(QChar::toUpper(character));
}

// Where the typing goes on after a key: where the key moved the focus, if
// it moved it within the window typed into. A message box the key opened,
// closed by now, is no place to type on.
void followFocus(QPointer<QWidget> &typingAt, QWidget *focusBefore)
{
    QWidget *const focus = QApplication::focusWidget();
    if (typingAt && focus && focus != focusBefore && focus->window() == typingAt->window())
        typingAt = focus;
}

void typeKey(QPointer<QWidget> &typingAt, int key, const QString &text)
{
    QWidget *const focusBefore = QApplication::focusWidget();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(typingAt, &press);
    // The key comes up where the focus is by then, as from a keyboard.
    followFocus(typingAt, focusBefore);
    if (!typingAt)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(typingAt, &release);
}

} // namespace

void typeText(QWidget *into, const QString &text)
{
    QPointer<QWidget> typingAt(into);
    for (const char32_t character : text.toUcs4()) {
        if (!typingAt)
            return;
        typeKey(typingAt, keyOf(character), QString::fromUcs4(&character, 1));
    }
}

void pressKey(QWidget *into, Qt::Key key)
{
    QPointer<QWidget> typingAt(into);
    typeKey(typingAt, key, QString());
}

} // namespace quorbel
