// Runs a function when a scope ends, also when it ends by a failure.
#pragma once

#include <utility>

namespace imagesaver {

template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F onExit) : onExit_(std::move(onExit)) {}
    ~ScopeExit() { onExit_(); }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

private:
    F onExit_;
};

}  // namespace imagesaver
