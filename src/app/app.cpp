#include "app/app.h"

#include <stdexcept>

namespace app {

menus::Form2& App::form2() {
  if (!form2_) {
    if (desktop == nullptr) throw std::logic_error("the menu window needs the desktop");
    form2_ = std::make_unique<menus::Form2>(*this, *desktop);
  }
  return *form2_;
}

}  // namespace app
