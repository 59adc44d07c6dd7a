#pragma once

#include <QPushButton>

namespace quorbel {

/**
 * A push button whose caption wraps onto further lines when it is wider
 * than the button, as long captions on the screens' fixed-size buttons
 * need. Otherwise a plain QPushButton: never a default button.
 */
class WrappingButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrappingButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace quorbel
