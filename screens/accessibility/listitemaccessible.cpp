/*
 * Describes one line of a list view, reading the model and the view afresh at each query. Texts,
 * place and state all depend on isValid(): once it fails, texts are empty, the place is null and
 * the state says only invisible.
 */
#include "listitemaccessible.h"

#include <QItemSelectionModel>
#include <QListView>

namespace quorbel {

ListItemAccessible::ListItemAccessible(QListView *view, const QModelIndex &index)
    : WidgetlessAccessible(view)
    , m_index(index)
{ }

bool ListItemAccessible::isValid() const
{
    // The line can be removed while its view lives on, so the index is checked as well.
    return WidgetlessAccessible::isValid() && m_index.isValid();
}

QString ListItemAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return QString();
    switch (kind) {
    case QAccessible::Name: {
        const QString told = m_index.data(Qt::AccessibleTextRole).toString();
        // An empty accessible text counts as unset, and the displayed text is the name.
        return told.isEmpty() ? m_index.data(Qt::DisplayRole).toString() : told;
    }
    case QAccessible::Description:
        return m_index.data(Qt::AccessibleDescriptionRole).toString();
    default:
        return QString();
    }
}

QRect ListItemAccessible::placeInViewport() const
{
    // In viewport coordinates; a line scrolled away lies outside the viewport's rectangle, which
    // is how state() finds it offscreen.
    return isValid() ? view()->visualRect(m_index) : QRect();
}

QRect ListItemAccessible::logicalRect() const
{
    const QRect place = placeInViewport();
    // Without this test a missing line would be given the viewport's corner as its position.
    if (place.isNull())
        return QRect();
    return QRect(view()->viewport()->mapToGlobal(place.topLeft()), place.size());
}

QAccessible::Role ListItemAccessible::role() const
{
    return QAccessible::ListItem;
}

QAccessible::State ListItemAccessible::state() const
{
    QAccessible::State state;
    // Returns before the view or the index is used below.
    if (!isValid()) {
        state.invisible = true;
        return state;
    }
    const QListView *shown = view();
    state.invisible = !shown->isVisible();
    // A line scrolled out of the view is not on the screen.
    state.offscreen = !shown->viewport()->rect().intersects(placeInViewport());
    const Qt::ItemFlags flags = m_index.flags();
    state.disabled = !flags.testFlag(Qt::ItemIsEnabled);
    state.focusable = true;
    // Both are needed, matching ListAccessible::focusChild(): the current line has focus only
    // while the view does.
    state.focused = shown->hasFocus() && shown->currentIndex() == m_index;
    // The item's flag and the view's mode must both allow selection; otherwise selected is left
    // unset too.
    if (flags.testFlag(Qt::ItemIsSelectable)
        && shown->selectionMode() != QAbstractItemView::NoSelection) {
        state.selectable = true;
        const QItemSelectionModel *selection = shown->selectionModel();
        state.selected = selection != nullptr && selection->isSelected(m_index);
    }
    return state;
}

} // namespace quorbel
