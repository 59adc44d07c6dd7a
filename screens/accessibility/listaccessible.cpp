/*
 * Gives a list widget one accessible child for each line, made when first asked for and kept by
 * row in m_lineIds. Clients get them through child(), for which childAt() and focusChild() turn a
 * point or the current line into a row. When the model's rows change, refileLines() puts each kept
 * object under the row its own persistent index now gives, so that an id a client holds goes on
 * meaning the same line.
 */
#include "listaccessible.h"

#include "listitemaccessible.h"

#include <QListWidget>

namespace quorbel {

ListAccessible::ListAccessible(QListWidget *list)
    : QAccessibleWidget(list, QAccessible::List)
{
    const QAbstractItemModel *model = list->model();
    const auto refile = [this] { refileLines(); };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::rowsMoved, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, &m_modelWatch, refile);
    QObject::connect(model, &QAbstractItemModel::modelReset, &m_modelWatch, refile);
}

// The lines' objects are registered with QAccessible by id and have no QObject whose end would
// remove them, so the list must delete them itself.
ListAccessible::~ListAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_lineIds))
        QAccessible::deleteAccessibleInterface(id);
}

QListWidget *ListAccessible::list() const
{
    return static_cast<QListWidget *>(widget());
}

QModelIndex ListAccessible::lineAt(int row) const
{
    return list()->model()->index(row, list()->modelColumn(), list()->rootIndex());
}

// With objects filed under rows 0, 1 and 2, removing row 0 makes the first one invalid and it is
// deleted; the other two now report rows 0 and 1 and are filed there.
void ListAccessible::refileLines() const
{
    QHash<int, QAccessible::Id> refiled;
    for (const QAccessible::Id id : std::as_const(m_lineIds)) {
        const auto *line = static_cast<ListItemAccessible *>(QAccessible::accessibleInterface(id));
        // A line has one object: a second, made for it while the first was
        // filed under its old row, goes.
        if (line != nullptr && line->isValid() && !refiled.contains(line->index().row()))
            refiled.insert(line->index().row(), id);
        else
            QAccessible::deleteAccessibleInterface(id);
    }
    m_lineIds = refiled;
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
    auto known = m_lineIds.constFind(index);
    if (known != m_lineIds.constEnd()) {
        // Filed before a change the model has not told of yet.
        const auto *filed =
            static_cast<ListItemAccessible *>(QAccessible::accessibleInterface(*known));
        if (filed == nullptr || filed->index() != line) {
            refileLines();
            // refileLines() assigned a new hash to m_lineIds, so the iterator found before it must
            // not be used again.
            known = m_lineIds.constFind(index);
        }
    }
    if (known != m_lineIds.constEnd())
        return QAccessible::accessibleInterface(*known);
    const QAccessible::Id id =
        QAccessible::registerAccessibleInterface(new ListItemAccessible(list(), line));
    m_lineIds.insert(index, id);
    return QAccessible::accessibleInterface(id);
}

// The row is read from the line's persistent index, not from m_lineIds, so it is right even before
// the lines are refiled.
int ListAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    const auto *line = dynamic_cast<const ListItemAccessible *>(child);
    if (line == nullptr || !line->isValid() || line->view() != list())
        return -1;
    return line->index().row();
}

QAccessibleInterface *ListAccessible::childAt(int x, int y) const
{
    const QPoint inViewport = list()->viewport()->mapFromGlobal(QPoint(x, y));
    const QModelIndex line = list()->indexAt(inViewport);
    return line.isValid() ? child(line.row()) : nullptr;
}

QAccessibleInterface *ListAccessible::focusChild() const
{
    const QModelIndex current = list()->currentIndex();
    if (!list()->hasFocus() || !current.isValid())
        return nullptr;
    return child(current.row());
}

QStringList ListAccessible::actionNames() const
{
    return {};
}

void ListAccessible::doAction(const QString &)
{ }

} // namespace quorbel
