#pragma once

#include <QIcon>

namespace forms {

// The preview window's button pictures, painted rather than read from files so that they scale
// with the screen and need no resources.
class PreviewIcons {
public:
    enum class PageStep { First, Prior, Next, Last };

    // A picture of `pixels` x `pixels`.
    static QIcon exit(int pixels);
    static QIcon printer(int pixels);
    static QIcon page(PageStep step, int pixels);
};

} // namespace forms
