#pragma once
// A hook: a procedure of another part of the program that this part calls
// but that is owned, and bound, elsewhere. Where the owner exists it is
// called directly; a hook stays only where the owner is not built yet or
// where the procedure is a replaceable outside service (a factory of the
// platform). Every hook carries a name and is listed while it lives, so a
// test on the composed program can find each one that nothing bound.
//
// A hook reads like a std::function: assign a callable, test it for being
// bound, call it. Copying a hook copies what it is bound to; the copy is
// listed under the same name.

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace common {

class HookBase {
 public:
  const std::string& HookName() const { return name_; }
  virtual bool Bound() const = 0;

 protected:
  explicit HookBase(std::string name);
  HookBase(const HookBase& other);
  HookBase& operator=(const HookBase&) { return *this; }  // keeps its own name
  virtual ~HookBase();

 private:
  std::string name_;
};

// The hooks that exist now, in the order they were made.
std::vector<const HookBase*> LiveHooks();

template <class Sig>
class Hook;

template <class R, class... Args>
class Hook<R(Args...)> final : public HookBase {
 public:
  explicit Hook(std::string name) : HookBase(std::move(name)) {}
  Hook(const Hook&) = default;
  Hook& operator=(const Hook&) = default;
  ~Hook() override = default;

  template <class F>
    requires std::is_constructible_v<std::function<R(Args...)>, F>
  Hook& operator=(F&& f) {
    fn_ = std::forward<F>(f);
    return *this;
  }
  Hook& operator=(std::nullptr_t) {
    fn_ = nullptr;
    return *this;
  }

  bool Bound() const override { return static_cast<bool>(fn_); }
  explicit operator bool() const { return Bound(); }
  R operator()(Args... args) const { return fn_(std::forward<Args>(args)...); }
  const std::function<R(Args...)>& function() const { return fn_; }

 private:
  std::function<R(Args...)> fn_;
};

}  // namespace common
