/*
 * Describes one line of a list view from a guarded pointer to the view and a persistent index into
 * its model, keeping no copy of what either holds. Both can go before this object does, so
 * isValid() is checked before the name, place and state are read; without it they come back empty,
 * null and invisible. The line's place is worked out in the viewport's coordinates, which rect()
 * moves to the screen and state() compares with the visible part.
 */
#include "listitemaccessible.h"

#include <QAccessible>
#include <QItemSelectionModel>
#include <QListView>
#include <QWindow>

namespace quorbel {

ListItemAccessible::ListItemAccessible(QListView *view, const QModelIndex &index)
    : m_view(view)
    , m_index(index)
{ }

bool ListItemAccessible::isValid() const
{
    return !m_view.isNull() && m_index.isValid();
}

QObject *ListItemAccessible::object() const
{
    return nullptr;
}

QWindow *ListItemAccessible::window() const
{
    return m_view ? m_view->window()->windowHandle() : nullptr;
}

QAccessibleInterface *ListItemAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *ListItemAccessible::parent() const
{
    return m_view ? QAccessible::queryAccessibleInterface(m_view.data()) : nullptr;
}

QAccessibleInterface *ListItemAccessible::child(int) const
{
    return nullptr;
}

int ListItemAccessible::childCount() const
{
    return 0;
}

int ListItemAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString ListItemAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return QString();
    switch (kind) {
    case QAccessible::Name: {
        // The accessible text wins over the one displayed: a line that shows "A" and has the
        // accessible text "B" is named "B", and "A" once that text is empty.
        const QString told = m_index.data(Qt::AccessibleTextRole).toString();
        return told.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : told;
    }
    case QAccessible::Description:
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return QString();
    }
}

void ListItemAccessible::setText(QAccessible::Text, const QString &)
{
    // The lines are the program's to write.
}

QRect ListItemAccessible::placeInViewport() const
{
    return isValid() ? m_view->visualRect(m_index) : QRect();
}

QRect ListItemAccessible::rect() const
{
    const QRect place = placeInViewport();
    if (place.isNull())
        return QRect();
    return QRect(m_view->viewport()->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::Role ListItemAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ListItemAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invisible = true;
        return state;
    }
    state.invisible = !m_view->isVisible();
    // A line scrolled out of the view is not on the screen.
    state.offscreen = !m_view->viewport()->rect().intersects(placeInViewport());
    const Qt::ItemFlags flags = m_index.flags();
    state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
    state.focusable = true;
    state.focused = m_view->hasFocus() && m_view->currentIndex() == m_index;
    // The line's own flag and the view's mode must both allow selection; otherwise selectable and
    // selected both stay false.
    if (flags.testFlag(Qt::ItemIsSelectable)
        && m_view->selectionMode() != QAbstractItemView::NoSelection) {
        state.selectable = true;
        const QItemSelectionModel *selection = m_view->selectionModel();
        state.selected = selection != nullptr && selection->isSelected(m_index);
    }
    return state;
}

} // namespace quorbel
