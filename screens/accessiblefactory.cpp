/*
 * Installs, once only, a factory that describes an Announcer through AnnouncerAccessible; for any
 * other class name it returns null, which leaves the object to the factories installed earlier.
 */
#include "accessiblefactory.h"

#include "announcer.h"
#include "announceraccessible.h"

#include <QAccessible>

#include <utility>

namespace quorbel {

namespace {

QAccessibleInterface *createInterface(const QString &className, QObject *object)
{
    if (className == QLatin1String(Announcer::staticMetaObject.className()))
        return new AnnouncerAccessible(static_cast<Announcer *>(object));
    return nullptr;
}

} // namespace

void installAccessibleFactory()
{
    static bool installed = false;
    if (!std::exchange(installed, true))
        QAccessible::installFactory(createInterface);
}

} // namespace quorbel
