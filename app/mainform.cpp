/*
 * Builds the main menu at fixed positions and passes its three buttons' clicks on as the form's
 * own signals; ScreenSwitcher connects to these and decides which screen follows.
 */
#include "mainform.h"

#include "screenfonts.h"
#include "taborder.h"
#include "twips.h"
#include "wrappingbutton.h"

#include <QLabel>

namespace quorbel {

MainForm::MainForm(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(QStringLiteral("Train Your Quorbel"));
    // Made before the label and the buttons, which are its children.
    setCentralWidget(new QWidget(this));
    resize(twipsSize(4260, 3804));
    setFont(controlFont());

    auto *label = new QLabel(QStringLiteral("What Thing To Do:"), centralWidget());
    label->setObjectName(QStringLiteral("Label1"));
    label->setGeometry(twipsRect(216, 468, 2292, 372));
    // Set on the label itself, so it overrides the font inherited from the form.
    label->setFont(mingFont(13.8, QFont::Normal));

    // Created in tab order: "Train To Memorize", "Exit", "Guess a Number".
    auto *remember = new WrappingButton(QStringLiteral("rememberbt"),
        QStringLiteral("Train To Memorize"), twipsRect(1560, 1320, 1332, 492), centralWidget());
    auto *exit = new WrappingButton(QStringLiteral("ended"), QStringLiteral("Exit"),
        twipsRect(1560, 2772, 1332, 492), centralWidget());
    auto *guess = new WrappingButton(QStringLiteral("guess"), QStringLiteral("Guess a Number"),
        twipsRect(1548, 2052, 1344, 480), centralWidget());
    // Tab order is not the order on screen: "Exit" comes second but sits lowest, at 2772 against
    // 2052 for "Guess a Number".
    chainTabOrder({remember, exit, guess});

    connect(remember, &QPushButton::clicked, this, &MainForm::rememberClicked);
    connect(guess, &QPushButton::clicked, this, &MainForm::guessClicked);
    connect(exit, &QPushButton::clicked, this, &MainForm::exitClicked);

    remember->setFocus();
}

} // namespace quorbel
