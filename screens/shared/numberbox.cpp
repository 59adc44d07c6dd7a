#include "numberbox.h"

#include "keytyping.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>

#include <utility>

namespace quorbel {

namespace {

constexpr char16_t kFullWidthZero = u'\uFF10';
constexpr char16_t kFullWidthNine = u'\uFF19';

bool isFullWidthDigit(QChar character)
{
    return character.unicode() >= kFullWidthZero && character.unicode() <= kFullWidthNine;
}

QString withPlainDigits(QString text)
{
    for (QChar &character : text) {
        if (isFullWidthDigit(character))
            character = QChar(u'0' + (character.unicode() - kFullWidthZero));
    }
    return text;
}

} // namespace

NumberBox::NumberBox(QWidget *parent)
    : QLineEdit(parent)
{
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
}

QVariant NumberBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Qt asks this of the focus widget before it routes keys to an input
    // method: with no, the method lets them through as plain keys.
    if (query == Qt::ImEnabled)
        return false;
    return QLineEdit::inputMethodQuery(query);
}

bool NumberBox::retypeFullWidthDigit(QObject *box, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    const QString plain = withPlainDigits(key->text());
    if (plain == key->text())
        return false;
    // One digit is that digit's key; a longer text keeps the key it came with.
    const int code = plain.size() == 1 ? Qt::Key_0 + (plain[0].unicode() - u'0') : key->key();
    QKeyEvent retyped(key->type(), code, key->modifiers(), key->nativeScanCode(),
        key->nativeVirtualKey(), key->nativeModifiers(), plain, key->isAutoRepeat(),
        static_cast<quint16>(key->count()));
    QCoreApplication::sendEvent(box, &retyped);
    return true;
}

void NumberBox::finishComposition()
{
    // An input method that takes the request commits at once, and its
    // commit, typed like any other, ends the composition here.
    if (hasFocus())
        QGuiApplication::inputMethod()->commit();
    const QString pending = std::exchange(m_composition, QString());
    if (!pending.isEmpty())
        typeText(this, pending);
}

bool NumberBox::event(QEvent *event)
{
    // Where no filter on the box has already done it.
    if (retypeFullWidthDigit(this, event))
        return true;
    return QLineEdit::event(event);
}

void NumberBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Never handed on to QLineEdit, which would show the composition and
    // enter the commit past every rule of the box.
    event->accept();
    m_composition = event->preeditString();
    // The typing may move the focus on, and so end here: nothing of the box
    // is touched after it.
    if (!event->commitString().isEmpty())
        typeText(this, event->commitString());
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    m_composition.clear();
    QLineEdit::focusOutEvent(event);
}

} // namespace quorbel
