#pragma once

#include <QMainWindow>

class QPushButton;

namespace quorbel {

/// The main menu: the two exercises and "Exit". It has no state of its own.
class MainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainForm(QWidget *parent = nullptr);

Q_SIGNALS:
    void rememberClicked();
    void guessClicked();
    void exitClicked();

private:
    QPushButton *addButton(const QString &name, const QString &caption, const QRect &geometry);
};

} // namespace quorbel
