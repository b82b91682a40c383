#pragma once
// Sets a process-wide seam (a std::function the code under test calls) for the life of a scope
// and puts the previous one back after. A test that captures its locals in a seam must set it
// through this, so the seam is gone before the fixture destroys the objects that call it.

#include <utility>

template <class T> class TScopedSeam {
public:
  TScopedSeam(T &Seam, T Value) : FSeam(Seam), FPrevious(std::exchange(Seam, std::move(Value))) {}
  ~TScopedSeam() { FSeam = std::move(FPrevious); }
  TScopedSeam(const TScopedSeam &) = delete;
  TScopedSeam &operator=(const TScopedSeam &) = delete;

private:
  T &FSeam;
  T FPrevious;
};

template <class T, class F> TScopedSeam(T &, F) -> TScopedSeam<T>;
