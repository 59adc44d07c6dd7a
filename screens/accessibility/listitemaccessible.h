#pragma once

#include <QAccessibleInterface>
#include <QPersistentModelIndex>
#include <QPointer>

class QListView;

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
class ListItemAccessible : public QAccessibleInterface
{
public:
    ListItemAccessible(QListView *view, const QModelIndex &index);

    QListView *view() const { return m_view; }
    QModelIndex index() const { return m_index; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    /// The line's place in the view's viewport.
    QRect placeInViewport() const;

    QPointer<QListView> m_view;
    QPersistentModelIndex m_index;
};

} // namespace quorbel
