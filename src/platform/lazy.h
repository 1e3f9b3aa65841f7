#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace vexkor {

// A window's controls, made on first use. The window keeps its controls in one struct held
// here and reaches them only through get(), so no method can touch a control that was not
// built; the start pays for none of them. ifBuilt() serves the few places that must not
// build (a refresh of something nobody has opened yet, a const query).
template <typename Controls> class Lazy {
public:
    // The builder fills the struct. The struct is already held when it runs, so a signal the
    // builder sets off reaches the same, partly built, controls instead of building twice.
    explicit Lazy(std::function<void(Controls&)> build) : build_(std::move(build)) {}

    Lazy(const Lazy&) = delete;
    Lazy& operator=(const Lazy&) = delete;
    Lazy(Lazy&&) = delete;
    Lazy& operator=(Lazy&&) = delete;
    ~Lazy() = default;

    Controls& get() {
        if (!controls_) {
            controls_ = std::make_unique<Controls>();
            build_(*controls_);
        }
        return *controls_;
    }

    [[nodiscard]] bool isBuilt() const { return controls_ != nullptr; }
    Controls* ifBuilt() { return controls_.get(); }
    const Controls* ifBuilt() const { return controls_.get(); }

private:
    std::function<void(Controls&)> build_;
    std::unique_ptr<Controls> controls_;
};

} // namespace vexkor
