#pragma once
// An optional observer of the start-up and shutdown steps (creation and
// deletion of the global objects, closing of windows), so their order can be
// checked.  Without an observer nothing happens.

#include <functional>
#include <string>

namespace qv {

using LifecycleObserver = std::function<void(const std::string& step)>;

void SetLifecycleObserver(LifecycleObserver observer);
void TraceLifecycle(const std::string& step);

}  // namespace qv
