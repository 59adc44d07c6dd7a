#include "digitboxes.h"

#include "digitboxview.h"
#include "virtualkey.h"

#include <string>

namespace quorbel {

namespace {

bool isSingleDigit(const std::string &text)
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

bool isBox(int i)
{
    return i >= 0 && i < DigitBoxes::kBoxCount;
}

} // namespace

DigitBoxes::DigitBoxes(DigitBoxView &view)
    : m_view(view)
{ }

const char *DigitBoxes::helpText()
{
    return "Please Input The Number You Guess About(The Computer Have Produced a Number)，Then "
           "Press "
           "The Enter Key Or [the number is ok] Button";
}

const char *DigitBoxes::helpTitle()
{
    return "The Author Say:";
}

void DigitBoxes::onBoxChange(int i)
{
    if (!isBox(i))
        return;
    // Each write below is itself a change of box i and comes back here
    // through the view; it writes "" at most once more, and writing a box
    // its own text notifies nothing, so the rule comes to rest.
    if (!isSingleDigit(m_view.boxText(i)))
        m_view.setBoxText(i, "");
    for (int k = 0; k < m_view.numNo(); ++k) {
        const std::string text = m_view.boxText(i);
        if (!text.empty() && k != i && text == m_view.boxText(k))
            m_view.setBoxText(i, "");
    }
}

void DigitBoxes::onBoxKeyDown(int i, int keyCode)
{
    if (!isBox(i))
        return;
    switch (keyCode) {
    case VirtualKey::Right:
        m_view.focusBox(nextBox(i));
        break;
    case VirtualKey::Left:
        m_view.focusBox(previousBox(i));
        break;
    case VirtualKey::Return:
        m_view.pressOk();
        break;
    case VirtualKey::F1:
        m_view.showMessage(helpText(), helpTitle());
        break;
    default:
        // The key's own character, if it makes one, lands in box i after
        // this, although the focus has moved on.
        m_view.setBoxText(i, "");
        m_view.focusBox(nextBox(i));
        break;
    }
}

int DigitBoxes::nextBox(int i) const
{
    return i < m_view.numNo() - 1 ? i + 1 : 0;
}

int DigitBoxes::previousBox(int i) const
{
    return i > 0 ? i - 1 : m_view.numNo() - 1;
}

} // namespace quorbel
