#pragma once

#include <functional>
#include <type_traits>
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
        if (!built_) {
            built_ = true;
            build_(controls_);
        }
        return controls_;
    }

    [[nodiscard]] bool isBuilt() const { return built_; }
    Controls* ifBuilt() { return built_ ? &controls_ : nullptr; }
    const Controls* ifBuilt() const { return built_ ? &controls_ : nullptr; }

private:
    // Only pointers to widgets the window owns: the window's members end before its base
    // QWidget deletes those widgets, and what a dying child sets off may still read them.
    static_assert(std::is_trivially_destructible_v<Controls>);
    std::function<void(Controls&)> build_;
    Controls controls_{};
    bool built_ = false;
};

} // namespace vexkor
