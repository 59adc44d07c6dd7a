/*
 * Serves the rows of a list widget as child objects, made on demand and kept in m_lines under
 * their row. Model signals refile them when rows shift, and child() checks again for itself. Hit
 * tests and focus are both resolved to a row and go through child(), so a line is answered with
 * the same object whichever way it is reached.
 */
#include "listaccessible.h"

#include "listitemaccessible.h"
#include "screenpixels.h"

#include <QListWidget>

#include <optional>

namespace quorbel {

ListAccessible::ListAccessible(QListWidget *list)
    : WidgetAccessible(list, QAccessible::List)
{
    // With m_modelWatch as the context object, Qt drops these connections when it is destroyed, so
    // the captured this cannot dangle.
    const QAbstractItemModel *model = list->model();
    const auto refile = [this] { refileLines(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::modelReset, &m_modelWatch, refile);
}

QListWidget *ListAccessible::list() const
{
    return static_cast<QListWidget *>(widget());
}

QModelIndex ListAccessible::lineAt(int row) const
{
    // A row out of range gives an invalid index, which child() turns into null.
    return list()->model()->index(row, list()->modelColumn(), list()->rootIndex());
}

void ListAccessible::refileLines() const
{
    // A line has one object: a second, made for it while the first was filed
    // under its old row, goes.
    m_lines.refile([](int, QAccessibleInterface *child) {
        // The new key is the row the line reports now: if row 0 of three is removed, the object
        // filed under 2 reports 1 and moves there. A line that is gone has no key.
        const auto *line = static_cast<const ListItemAccessible *>(child);
        return line->isValid() ? std::optional(line->index().row()) : std::nullopt;
    });
}

int ListAccessible::childCount() const
{
    return list()->count();
}

QAccessibleInterface *ListAccessible::child(int index) const
{
    const QModelIndex line = lineAt(index);
    if (!line.isValid())
        return nullptr;
    const auto *filed = static_cast<const ListItemAccessible *>(m_lines.find(index));
    if (filed != nullptr && filed->index() != line) {
        // Filed before a change the model has not told of yet.
        refileLines();
        // Looked up anew, as refiling may have dropped the object found before or put another one
        // under this row.
        filed = static_cast<const ListItemAccessible *>(m_lines.find(index));
    }
    if (filed != nullptr)
        return m_lines.find(index);
    return m_lines.add(index, new ListItemAccessible(list(), line));
}

int ListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *line = dynamic_cast<const ListItemAccessible *>(child);
    // A line of another list would have a believable but wrong row, so its view is compared too.
    if (line == nullptr || !line->isValid() || line->view() != list())
        return -1;
    return line->index().row();
}

QAccessibleInterface *ListAccessible::childAt(int x, int y) const
{
    // The point goes from screen pixels to Qt's global coordinates, then to the viewport's, which
    // indexAt() expects.
    const QPoint logical = ScreenPixels::of(window()).fromScreen(QPoint(x, y));
    const QPoint inViewport = list()->viewport()->mapFromGlobal(logical);
    const QModelIndex line = list()->indexAt(inViewport);
    return line.isValid() ? child(line.row()) : nullptr;
}

QAccessibleInterface *ListAccessible::focusChild() const
{
    const QModelIndex current = list()->currentIndex();
    // A list keeps its current line after losing focus, so a current line alone does not prove
    // focus.
    if (!list()->hasFocus() || !current.isValid())
        return nullptr;
    return child(current.row());
}

QStringList ListAccessible::actionNames() const
{
    return {};
}

// Empty, so that a name sent anyway does not reach the base class's handling.
void ListAccessible::doAction(const QString &)
{ }

} // namespace quorbel
