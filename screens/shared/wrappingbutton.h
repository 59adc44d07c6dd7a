#pragma once

#include <QPushButton>

namespace quorbel {

/**
 * A push button whose caption wraps onto further lines when it is wider
 * than the button, as long captions on the screens' fixed-size buttons
 * need. Otherwise a plain QPushButton: never a default button.
 *
 * Every button of the screens is one, created with its control name (the
 * objectName), its caption and its place within parent.
 */
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    WrappingButton(
        const QString &name, const QString &caption, const QRect &geometry, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorbel
