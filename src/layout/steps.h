#pragma once
// The small idiom of the layout code: each placement is one statement that
// is skipped when a control it names is not there.

#include <exception>
#include <functional>
#include <string>

#include "common/hook.h"
#include "ui/form.h"
#include "ui/step.h"

namespace layout::detail {

// Raised by Need when a control is not bound or an array element is not
// loaded; it ends the statement (or the procedure) that needed it.
struct Missing : std::exception {
  const char* what() const noexcept override { return "missing control"; }
};

template <class T>
T& Need(T* p) {
  if (p == nullptr) throw Missing{};
  return *p;
}

// A lookup of an element the window is made with that finds it missing is
// told to `ui::ReportMissingElement` (the test build makes it a failure, so
// no row of the layout is skipped unseen), and the statement is skipped.

// An element the window is made with.
template <class T>
T& Need(ui::ControlArray<T>* a, int index) {
  if (a == nullptr) throw Missing{};
  T* p = a->Get(index);
  if (p == nullptr) {
    ui::ReportMissingElement(a->Name(), index);
    throw Missing{};
  }
  return *p;
}

// An element loaded with the lesson or the sentence (a word's label, a
// sentence's line): one that is not loaded is no fault.
template <class T>
T& NeedLoaded(ui::ControlArray<T>* a, int index) {
  if (a == nullptr) throw Missing{};
  T* p = a->Get(index);
  if (p == nullptr) throw Missing{};
  return *p;
}

// Runs one statement; a failure skips it and the caller goes on.
using ui::Step;

// Runs a hook of another part as one statement, when it is bound.
inline void Call(const common::Hook<void()>& f) {
  if (f) Step(f.function());
}

}  // namespace layout::detail
