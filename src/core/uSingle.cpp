#include "uSingle.h"

#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeindex>
#include <vector>

namespace {

// In order of first creation; the list does not own its entries.
std::vector<TSingleton *> &Registry() {
  static std::vector<TSingleton *> registry;
  return registry;
}

QString Demangle(const char *name) {
#if defined(__GNUG__)
  int status = 0;
  std::unique_ptr<char, void (*)(void *)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                              std::free);
  if (status == 0 && out)
    return QString::fromLatin1(out.get());
#endif
  QString s = QString::fromLatin1(name);
  if (s.startsWith(QLatin1String("class ")))
    s = s.mid(6);
  return s;
}

// Frees what is still live when the process ends. It makes the registry first, so the registry
// is destroyed after it (statics go in reverse order of construction) and is still there when
// the guard walks it.
struct TRegistryGuard {
  TRegistryGuard() { Registry(); }
  ~TRegistryGuard() { FinalizeSingletons(); }
} gRegistryGuard;

} // namespace

void TSingleton::Register(TSingleton *instance) {
  Registry().push_back(instance);
}

void TSingleton::Free() {
  if (FRefCount <= 1)
    Done();
  const int before = FRefCount--;
  if (before <= 1) {
    auto &reg = Registry();
    auto it = std::find(reg.begin(), reg.end(), this);
    if (it != reg.end())
      reg.erase(it);
    delete this;
  }
}

TSingleton *TSingleton::FindInstance(const std::type_info &type) {
  for (auto *s : Registry())
    if (std::type_index(typeid(*s)) == std::type_index(type))
      return s;
  return nullptr;
}

TSingleton *TSingleton::FindInstance(const QString &className) {
  for (auto *s : Registry())
    if (s->ClassName() == className)
      return s;
  return nullptr;
}

int TSingleton::InstanceCount() {
  return static_cast<int>(Registry().size());
}

QString TSingleton::ClassName() const {
  return Demangle(typeid(*this).name());
}

void FinalizeSingletons() {
  auto &reg = Registry();
  while (!reg.empty()) {
    TSingleton *last = reg.back();
    last->FRefCount = 1;
    last->Free();
  }
}
