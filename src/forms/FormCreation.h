#pragma once

#include <memory>
#include <utility>

class QWidget;

namespace forms {

// The application's form creation: constructs a window of class `Form` owned by `owner` and
// then runs its creation step FormCreate(), which must see the window fully constructed (the
// print form takes over the click handlers the most-derived window attached in its
// constructor). Every print form is made this way; a print form whose FormCreate has not run
// refuses its buttons with a clear error.
template <typename Form, typename... Args>
Form* CreateForm(QWidget* owner, Args&&... args)
{
    auto form = std::make_unique<Form>(owner, std::forward<Args>(args)...);
    form->FormCreate(form.get());
    return form.release();
}

} // namespace forms
