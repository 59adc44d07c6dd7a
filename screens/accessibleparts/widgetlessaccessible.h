#pragma once

#include <QAccessibleInterface>
#include <QPointer>
#include <QWidget>

namespace quorbel {

/**
 * An object of assistive technology only, with no widget of its own and
 * nothing drawn of it: a part of a widget, its owner, whose window it is
 * in. Its parent is the owner's object unless a subclass says otherwise.
 *
 * It has no children and takes no text written to it. Its place is the one
 * a subclass gives in Qt's device-independent pixels (logicalRect()), told
 * in the window system's pixels (ScreenPixels). It is valid for as long as
 * its owner lives.
 */
class WidgetlessAccessible : public QAccessibleInterface
{
public:
    explicit WidgetlessAccessible(QWidget *owner);

    QWidget *owner() const { return m_owner; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;

    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

    void setText(QAccessible::Text kind, const QString &text) override;
    QRect rect() const final;

    /// Its place, global, in Qt's device-independent pixels; null for none.
    virtual QRect logicalRect() const = 0;

private:
    QPointer<QWidget> m_owner;
};

} // namespace quorbel
