/*
 * Presents the announcer's kept texts to assistive technology as child notifications, each built
 * when first asked for. Counts and positions are read from the announcer's queue on every call,
 * while notifications are filed by serial, so one stays the same object as its index shifts.
 * Fetching a child also clears out notifications whose texts have left the queue.
 */
#include "announceraccessible.h"

#include "announcementaccessible.h"
#include "announcer.h"

#include <algorithm>
#include <optional>

namespace quorbel {

AnnouncerAccessible::AnnouncerAccessible(Announcer *announcer)
    : WidgetAccessible(announcer, QAccessible::Grouping)
{ }

Announcer *AnnouncerAccessible::announcer() const
{
    return static_cast<Announcer *>(widget());
}

void AnnouncerAccessible::forgetDropped() const
{
    const std::deque<Announcer::Told> &told = announcer()->told();
    // Serials rise along the queue, so the front one is the cut-off: after 17 texts with 16 kept
    // it is 2, and serial 1 goes. An empty queue gives 0, which no unsigned serial is below.
    const std::uint64_t oldest = told.empty() ? 0 : told.front().serial;
    m_notifications.refile([oldest](std::uint64_t serial, QAccessibleInterface *) {
        return serial < oldest ? std::nullopt : std::optional(serial);
    });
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
    if (QAccessibleInterface *known = m_notifications.find(one.serial))
        return known;
    return m_notifications.add(
        one.serial, new AnnouncementAccessible(announcer(), one.serial, one.text));
}

int AnnouncerAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *notification = dynamic_cast<const AnnouncementAccessible *>(child);
    if (notification == nullptr)
        return -1;
    const std::deque<Announcer::Told> &told = announcer()->told();
    const auto found =
        std::find_if(told.begin(), told.end(), [notification](const Announcer::Told &one) {
            // Matched by serial, since the same words may be told twice; a notification whose text
            // has been dropped gets -1.
            return one.serial == notification->serial();
        });
    return found == told.end() ? -1 : static_cast<int>(found - told.begin());
}

QAccessibleInterface *AnnouncerAccessible::childAt(int, int) const
{
    // Nothing of it is on the screen to be pointed at.
    return nullptr;
}

} // namespace quorbel
