#pragma once
// Application-wide service objects: one live instance per class, shared by reference count.
// Create<T>() hands back the live instance (running Init on the first acquisition); Free()
// gives one reference back (running Done and freeing on the last). FinalizeSingletons() tears
// down whatever is still alive at program end, last created first.

#include <QString>
#include <typeinfo>

class TSingleton {
public:
  TSingleton(const TSingleton &) = delete;
  TSingleton &operator=(const TSingleton &) = delete;

  // Returns the live instance of T, creating and initialising it when there is none.
  template <class T> static T *Create() {
    if (auto *live = FindInstance(typeid(T)))
      return static_cast<T *>(live->AddRef());
    T *fresh = new T();
    Register(fresh);
    fresh->FRefCount = 1;
    fresh->Init();
    return fresh;
  }

  // Gives back one reference; the last one runs Done and frees the object.
  void Free();

  int RefCount() const { return FRefCount; }

  // The registered instance whose own class is exactly `type`, or null.
  static TSingleton *FindInstance(const std::type_info &type);
  // The same by class name (the exact, case-sensitive name of the class, e.g. "TQelSingle").
  static TSingleton *FindInstance(const QString &className);
  // Number of live instances (for diagnostics and tests).
  static int InstanceCount();

  // Demangled name of the object's own class.
  QString ClassName() const;

protected:
  TSingleton() = default;
  virtual ~TSingleton() = default;
  // Runs once, right after the first acquisition; derived classes call the inherited one first.
  virtual void Init() {}
  // Runs once, at the last release; derived classes call the inherited one last.
  virtual void Done() {}

private:
  TSingleton *AddRef() {
    ++FRefCount;
    return this;
  }
  static void Register(TSingleton *instance);
  friend void FinalizeSingletons();

  int FRefCount = 0;
};

// Tears down every singleton still alive, last created first, each with Done run once.
void FinalizeSingletons();

// Holds one reference for the life of a scope or an owning object.
template <class T> class TSingletonRef {
public:
  TSingletonRef() : FInstance(TSingleton::Create<T>()) {}
  ~TSingletonRef() { Release(); }
  TSingletonRef(const TSingletonRef &) = delete;
  TSingletonRef &operator=(const TSingletonRef &) = delete;

  T *get() const { return FInstance; }
  T *operator->() const { return FInstance; }
  T &operator*() const { return *FInstance; }
  explicit operator bool() const { return FInstance != nullptr; }
  // Gives the reference back early (the destructor then does nothing).
  void Release() {
    if (FInstance) {
      FInstance->Free();
      FInstance = nullptr;
    }
  }

private:
  T *FInstance;
};
