#pragma once

#include "FormsTestSupport.h"

#include "forms/NumEdit.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace forms::test {

// A shown, active window with a TNumEdit and another control to move the focus to; the box's
// beeps are counted.
class NumEditTestHost {
public:
    NumEditTestHost()
    {
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->beep = [this] { ++beeps; };
    }

    bool showWithFocusInBox()
    {
        other->setFocus();
        if (!formstest::showActive(window))
            return false;
        edit->setFocus(Qt::TabFocusReason);
        return edit->hasFocus();
    }

    QWidget window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    int beeps = 0;
};

} // namespace forms::test
