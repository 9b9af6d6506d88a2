/*
 * Holds one process-wide observer in a function-local static, built on first use, so tracing needs
 * no set-up call.
 */
#include "app/core/lifecycle_trace.h"

namespace qv {

namespace {
LifecycleObserver& Observer() {
  static LifecycleObserver observer;
  return observer;
}
}  // namespace

void SetLifecycleObserver(LifecycleObserver observer) { Observer() = std::move(observer); }

void TraceLifecycle(const std::string& step) {
  if (Observer()) Observer()(step);
}

}  // namespace qv
