#pragma once

#include <QAccessible>
#include <QHash>

#include <optional>

namespace quorbel {

/**
 * The children an accessible object makes for parts of itself that have no
 * widget, each registered with Qt when first asked for and filed under a
 * key of the parent's choosing; each is deleted when it is forgotten or the
 * parent goes (with this). Qt holds them by their ids, so that a client
 * holding one meets an unknown object once it is gone, never freed memory.
 */
template<typename Key>
class OwnedChildIds
{
public:
    OwnedChildIds() = default;
    ~OwnedChildIds()
    {
        for (const QAccessible::Id id : std::as_const(m_ids))
            QAccessible::deleteAccessibleInterface(id);
    }

    OwnedChildIds(const OwnedChildIds &) = delete;
    OwnedChildIds &operator=(const OwnedChildIds &) = delete;

    /// The child filed under key, or null.
    QAccessibleInterface *find(const Key &key) const
    {
        const auto known = m_ids.constFind(key);
        return known == m_ids.constEnd() ? nullptr : QAccessible::accessibleInterface(*known);
    }

    /// Registers a new child under key, which holds none, and gives it back.
    QAccessibleInterface *add(const Key &key, QAccessibleInterface *child)
    {
        m_ids.insert(key, QAccessible::registerAccessibleInterface(child));
        return child;
    }

    /// Files every child anew: under the key newKey(key, child) gives, or,
    /// where it gives none or a key already taken, not at all: that child
    /// is deleted.
    template<typename NewKey>
    void refile(NewKey newKey)
    {
        QHash<Key, QAccessible::Id> refiled;
        for (auto it = m_ids.constBegin(); it != m_ids.constEnd(); ++it) {
            QAccessibleInterface *child = QAccessible::accessibleInterface(it.value());
            std::optional<Key> key;
            if (child != nullptr)
                key = newKey(it.key(), child);
            if (key && !refiled.contains(*key))
                refiled.insert(*key, it.value());
            else
                QAccessible::deleteAccessibleInterface(it.value());
        }
        m_ids = refiled;
    }

private:
    QHash<Key, QAccessible::Id> m_ids;
};

} // namespace quorbel
