#pragma once

#include "widgetlessaccessible.h"

#include <QListView>
#include <QPersistentModelIndex>

namespace quorbel {

/**
 * One line of a list view, as assistive technology sees it: a list item
 * named by its text, selectable, selected and focused as the view's line is
 * (focused only while the view has the focus), and showing only while it
 * lies within the view's visible part. An object of assistive technology
 * only, with no widget; its parent is the list (ListAccessible), which owns
 * it.
 *
 * It follows its line through the model's changes, and is invalid once the
 * line or the view is gone.
 */
class ListItemAccessible : public WidgetlessAccessible
{
public:
    ListItemAccessible(QListView *view, const QModelIndex &index);

    QListView *view() const { return static_cast<QListView *>(owner()); }
    QModelIndex index() const { return m_index; }

    bool isValid() const override;

    QString text(QAccessible::Text kind) const override;
    QRect logicalRect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    /// The line's place in the view's viewport.
    QRect placeInViewport() const;

    QPersistentModelIndex m_index;
};

} // namespace quorbel
