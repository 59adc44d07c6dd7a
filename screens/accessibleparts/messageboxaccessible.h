#pragma once

#include "widgetaccessible.h"

class QMessageBox;

namespace quorbel {

/**
 * What assistive technology sees of a message box: what Qt's own interface
 * for it tells (an alert named by its title, its text as its value and its
 * informative text as its help), with its place in the window system's
 * pixels.
 */
class MessageBoxAccessible : public WidgetAccessible
{
public:
    explicit MessageBoxAccessible(QMessageBox *box);

    QMessageBox *box() const;

    QString text(QAccessible::Text kind) const override;
};

} // namespace quorbel
