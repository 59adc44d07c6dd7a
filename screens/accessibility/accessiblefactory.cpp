#include "accessiblefactory.h"

#include "announcer.h"
#include "announceraccessible.h"
#include "buttonaccessible.h"
#include "lineeditaccessible.h"
#include "listaccessible.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace quorbel {

namespace {

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    // Push and option buttons, whose actions must go the way clicks go; a
    // button with a menu is left to Qt.
    if (className == QLatin1String("QPushButton")) {
        auto *button = static_cast<QPushButton *>(object);
        if (button->menu() == nullptr)
            return new ButtonAccessible(button, QAccessible::PushButton);
    }
    if (className == QLatin1String("QRadioButton"))
        return new ButtonAccessible(static_cast<QRadioButton *>(object), QAccessible::RadioButton);
    // A hidden text, such as a password, is left to Qt's own description.
    if (className == QLatin1String("QLineEdit")) {
        auto *edit = static_cast<QLineEdit *>(object);
        if (edit->echoMode() == QLineEdit::Normal)
            return new LineEditAccessible(edit);
    }
    // A list widget, which a label names on braille too. Other list views
    // (a combo box's popup among them) are left to Qt.
    if (className == QLatin1String("QListWidget"))
        return new ListAccessible(static_cast<QListWidget *>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    QAccessible::installFactory(createInterface);
}

} // namespace quorbel
