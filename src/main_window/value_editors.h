#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace vexkor {

struct AppContext;

// The editors on the three value pages: builds them into the given panels and carries
// every change back into the vehicle table of the current vehicle.
class ValueEditors : public QObject {
    Q_OBJECT
public:
    ValueEditors(AppContext& context, std::function<int()> currentVehicle, QWidget* page1,
                 QWidget* page2, QWidget* page3, QObject* parent = nullptr);

    // Puts vehicle v's values into every editor. Returns false when a value could not be
    // converted (the box was shown and the later editors kept what they showed).
    bool ShowVehicle(int vehicle);

private:
    AppContext& ctx_;
    std::function<int()> currentVehicle_;
};

} // namespace vexkor
