#include "numberbox.h"

#include "decimaldigits.h"
#include "inputqueue.h"
#include "keytyping.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QPointer>
#include <QVersionNumber>

#include <utility>

namespace quorbel {

namespace {

// Whether the input method Qt was asked for is Qt Virtual Keyboard. Qt
// loads the first module of QT_IM_MODULES that it can (Qt 6.7 on), or else
// the one of QT_IM_MODULE; a module's name may be followed by parameters
// after a colon, and is read without regard to case. A list that names the
// keyboard first, where it is not installed, gets the module after it.
// Not told apart here: Qt says nothing of which module it loaded.
bool asksForVirtualKeyboard()
{
    QString requested;
    if (QLibraryInfo::version() >= QVersionNumber(6, 7)) {
        requested =
            qEnvironmentVariable("QT_IM_MODULES").section(u';', 0, 0, QString::SectionSkipEmpty);
    }
    if (requested.isEmpty())
        requested = qEnvironmentVariable("QT_IM_MODULE");
    return requested.section(u':', 0, 0)
               .compare(QLatin1String("qtvirtualkeyboard"), Qt::CaseInsensitive)
        == 0;
}

} // namespace

NumberBox::NumberBox(QWidget *parent)
    : QLineEdit(parent)
    , m_takesInputMethod(asksForVirtualKeyboard())
{
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText);
    // The application's filters see an event before those on its receiver.
    QCoreApplication::instance()->installEventFilter(this);
}

NumberBox::~NumberBox()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

QVariant NumberBox::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Qt asks this of the focus widget before it routes keys to an input
    // method: with no, the method lets them through as plain keys. An
    // on-screen keyboard opens only on a yes.
    if (query == Qt::ImEnabled)
        return m_takesInputMethod;
    return QLineEdit::inputMethodQuery(query);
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

bool NumberBox::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == this && retypeWithAsciiDigits(*event))
        return true;
    return QLineEdit::eventFilter(watched, event);
}

bool NumberBox::retypeWithAsciiDigits(QEvent &event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    auto &key = static_cast<QKeyEvent &>(event);
    const QString ascii = withAsciiDigits(key.text());
    if (ascii == key.text())
        return false;
    // A digit alone is that digit's key, which the rules read by its code;
    // a longer text keeps the key it came with.
    const bool digit = ascii.size() == 1 && ascii[0].isDigit();
    const int code = digit ? Qt::Key_0 + (ascii[0].unicode() - u'0') : key.key();
    QKeyEvent retyped(key.type(), code, key.modifiers(), key.nativeScanCode(),
        key.nativeVirtualKey(), key.nativeModifiers(), ascii, key.isAutoRepeat(),
        static_cast<quint16>(key.count()), key.device());
    QCoreApplication::sendEvent(this, &retyped);
    // The retyped key has taken the original's whole route, to the box's
    // parents too if the box left it: the original goes nowhere.
    key.accept();
    return true;
}

void NumberBox::inputMethodEvent(QInputMethodEvent *event)
{
    // Never handed on to QLineEdit, which would show the composition and
    // enter the commit past every rule of the box.
    event->accept();
    m_composition = event->preeditString();
    const QString commit = event->commitString();
    if (commit.isEmpty())
        return;
    // Text comes in the order of the rest of the input: a commit that comes
    // while keys wait in the program's input queue is typed after them,
    // where they have left the focus, as typed keys would be.
    InputQueue &queue = InputQueue::instance();
    if (queue.isBusy()) {
        const QPointer<QWidget> aimedAt(this);
        queue.enqueue(&queue, [&queue, aimedAt, commit] {
            if (QWidget *focus = queue.keyFocus(aimedAt))
                typeText(focus, commit);
        });
        return;
    }
    // The typing may move the focus on, and so end here: nothing of the box
    // is touched after it.
    typeText(this, commit);
}

void NumberBox::focusOutEvent(QFocusEvent *event)
{
    m_composition.clear();
    QLineEdit::focusOutEvent(event);
}

} // namespace quorbel
