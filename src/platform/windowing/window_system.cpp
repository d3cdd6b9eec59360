/*
 * Carries out window requests by passing them to the form and reading its own state.
 */
#include "platform/windowing/window_system.h"

#include "ui/form.h"

namespace platform {

void WindowSystem::SetAlwaysOnTop(ui::Form& form, bool on) { form.SetAlwaysOnTop(on); }

bool WindowSystem::IsMinimized(const ui::Form& form) const {
  return form.WindowState() == ui::WindowState::kMinimized;
}

}  // namespace platform
