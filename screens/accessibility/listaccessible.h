#pragma once

#include "ownedchildids.h"
#include "widgetaccessible.h"

#include <QObject>

class QListWidget;
class QModelIndex;

namespace quorbel {

/**
 * What assistive technology sees of a list widget: a list named as Qt names
 * a widget (its accessible name, else the text of a label whose buddy it
 * is), labelled by every such label, with one child for each line, in
 * order (ListItemAccessible).
 *
 * Qt's own interface for item views reports no label, and a screen reader
 * that takes a list's braille label only from that relation shows the list
 * unnamed. Qt's notifications of the view (the current line, as the focus,
 * and the selection) name a line by its row, which is its index here. A
 * line's object lasts as long as the line; one that moves to another row
 * keeps it.
 *
 * It offers no actions: the list is reached by the keyboard and the mouse
 * alone, as Qt's own list is.
 */
class ListAccessible : public WidgetAccessible
{
public:
    explicit ListAccessible(QListWidget *list);

    QListWidget *list() const;

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QModelIndex lineAt(int row) const;
    /// After the model's rows changed: forgets the objects of lines that
    /// are gone and files the others under their rows.
    void refileLines() const;

    /// The lines' objects by row, each made when first asked for.
    mutable OwnedChildIds<int> m_lines;
    /// Holds the connections to the model, for as long as this lives.
    QObject m_modelWatch;
};

} // namespace quorbel
