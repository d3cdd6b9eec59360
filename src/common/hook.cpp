/*
 * Keeps one process-wide list of the live hooks behind a mutex: constructors append, the
 * destructor removes, and LiveHooks returns a copy, whose pointers hold only while their hooks
 * live.
 */
#include "common/hook.h"

#include <algorithm>
#include <mutex>

namespace common {

namespace {

struct Registry {
  std::mutex lock;
  std::vector<const HookBase*> hooks;
};

Registry& TheRegistry() {
  static Registry* r = new Registry;  // outlives every hook, also static ones
  return *r;
}

void Add(const HookBase* h) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  r.hooks.push_back(h);
}

}  // namespace

HookBase::HookBase(std::string name) : name_(std::move(name)) { Add(this); }

HookBase::HookBase(const HookBase& other) : name_(other.name_) { Add(this); }

HookBase::~HookBase() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  auto it = std::find(r.hooks.rbegin(), r.hooks.rend(), this);
  // A reverse iterator's base() is one past its element, so std::next comes first to erase the
  // match itself.
  if (it != r.hooks.rend()) r.hooks.erase(std::next(it).base());
}

std::vector<const HookBase*> LiveHooks() {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> g(r.lock);
  return r.hooks;
}

}  // namespace common
