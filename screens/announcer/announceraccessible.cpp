/*
 * Turns the announcer's queue of told texts into child interfaces, made on demand in child() and
 * remembered by serial, since indexes shift when the oldest text is dropped. Qt's registry holds
 * the interfaces, but this class decides when they go: child() removes those of dropped texts, the
 * destructor the rest.
 */
#include "announceraccessible.h"

#include "announcementaccessible.h"
#include "announcer.h"

#include <algorithm>

namespace quorbel {

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : QAccessibleWidget(announcer, QAccessible::Grouping)
{ }

AnnouncerAccessible::~AnnouncerAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_notificationIds))
        QAccessible::deleteAccessibleInterface(id);
}

Announcer *AnnouncerAccessible::announcer() const
{
    // The cast holds because the constructor accepts nothing but an Announcer.
    return static_cast<Announcer *>(widget());
}

void AnnouncerAccessible::forgetDropped() const
{
    const std::deque<Announcer::Told> &told = announcer()->told();
    // Serials rise along the queue, so the front one is the smallest kept: after 17 texts with 16
    // kept it is 2, and only serial 1 is forgotten. With nothing told, 0 matches no entry.
    const std::uint64_t oldest = told.empty() ? 0 : told.front().serial;
    for (auto it = m_notificationIds.begin(); it != m_notificationIds.end();) {
        if (it.key() < oldest) {
            QAccessible::deleteAccessibleInterface(it.value());
            it = m_notificationIds.erase(it);
        } else {
            ++it;
        }
    }
}

int AnnouncerAccessible::childCount() const
{
    return static_cast<int>(announcer()->told().size());
}

QAccessibleInterface *AnnouncerAccessible::child(int index) const
{
    const std::deque<Announcer::Told> &told = announcer()->told();
    if (index < 0 || static_cast<std::size_t>(index) >= told.size())
        return nullptr;
    forgetDropped();
    const Announcer::Told &one = told[static_cast<std::size_t>(index)];
    auto known = m_notificationIds.constFind(one.serial);
    if (known == m_notificationIds.constEnd()) {
        auto *notification = new AnnouncementAccessible(announcer(), one.serial, one.text);
        known = m_notificationIds.insert(
            one.serial, QAccessible::registerAccessibleInterface(notification));
    }
    return QAccessible::accessibleInterface(*known);
}

int AnnouncerAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *notification = dynamic_cast<const AnnouncementAccessible *>(child);
    if (notification == nullptr)
        return -1;
    const std::deque<Announcer::Told> &told = announcer()->told();
    const auto found =
        std::find_if(told.begin(), told.end(), [notification](const Announcer::Told &one) {
            return one.serial == notification->serial();
        });
    // The index is the current position: with serial 2 in front, serial 5 is child 3. A dropped
    // text gives -1.
    return found == told.end() ? -1 : static_cast<int>(found - told.begin());
}

QAccessibleInterface *AnnouncerAccessible::childAt(int, int) const
{
    // Nothing of it is on the screen to be pointed at.
    return nullptr;
}

} // namespace quorbel
