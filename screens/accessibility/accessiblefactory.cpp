#include "accessiblefactory.h"

#include "announcer.h"
#include "announceraccessible.h"
#include "lineeditaccessible.h"

#include <QAccessible>
#include <QLineEdit>

namespace quorbel {

namespace {

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    // A hidden text, such as a password, is left to Qt's own description.
    if (className == QLatin1String("QLineEdit")) {
        auto *edit = static_cast<QLineEdit *>(object);
        if (edit->echoMode() == QLineEdit::Normal)
            return new LineEditAccessible(edit);
    }
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    QAccessible::installFactory(createInterface);
}

} // namespace quorbel
