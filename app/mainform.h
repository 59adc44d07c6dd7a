#pragma once

#include <QMainWindow>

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
};

} // namespace quorbel
