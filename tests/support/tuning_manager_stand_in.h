#pragma once

#include "context/app_context.h"
#include "context/tuning_manager_api.h"
#include "tuning_files/tuning_store.h"

#include <QStringList>

namespace vexkor::test {

// The tuning manager as the package windows see it, kept to what its interface promises:
// the vehicle box follows the document, loads and saves go through the tuning store, a
// failed load leaves nothing that could be saved. Records what it was asked to do.
class TuningManagerStandIn : public TuningManagerApi {
public:
    explicit TuningManagerStandIn(AppContext& ctx) : ctx_(ctx) {}

    void showWindow() override {}
    QWidget* widget() override { return nullptr; }
    QStringList vehicleNames() const override {
        if (!names.isEmpty())
            return names;
        QStringList fromDocument;
        for (int v = 0; v < ctx_.state.doc.vehicleCount(); ++v)
            fromDocument.append(ctx_.state.GetVehicleValue(v, 0));
        return fromDocument;
    }
    int currentVehicle() const override { return current; }
    void selectVehicle(int vehicle) override {
        if (vehicle >= 0 && vehicle < vehicleNames().size())
            current = vehicle;
    }
    void showWindowFor(int vehicle) override { selectVehicle(vehicle); }
    bool LoadVehicleTunings(int vehicle, TuningReport) override {
        log.append(QStringLiteral("load %1").arg(vehicle));
        lines_.clear();
        loaded_ = -1;
        TuningFile file = loadTuningFile(ctx_.state.GetProgramDir(), vehicleNames().value(vehicle));
        if (!file.ok()) {
            ctx_.prompter.error(file.error);
            return false;
        }
        lines_ = file.lines;
        stamp_ = file.stamp;
        loaded_ = vehicle;
        return true;
    }
    int loadedVehicle() const override { return loaded_; }
    const QStringList& tuningLines() const override { return lines_; }
    QStringList tuningNames() const override { return TuningNames(lines_); }
    int selectedTuning() const override { return lines_.isEmpty() ? -1 : 0; }
    bool SaveVehicleTunings(int vehicle, const QStringList& lines, TuningReport) override {
        log.append(QStringLiteral("save %1").arg(vehicle));
        if (vehicle != loaded_)
            return false;
        const QString name = vehicleNames().value(vehicle);
        const TuningSave written = saveTuningFile(ctx_.state.GetProgramDir(), name, lines, stamp_);
        if (!written.ok)
            ctx_.prompter.error(written.error);
        LoadVehicleTunings(vehicle, TuningReport::Boxes);
        if (written.ok)
            Q_EMIT events_.fileWritten(name, &events_);
        return written.ok;
    }
    void ShowTuning(int, int, TuningReport) override {}
    QString GetTuningValue(int, int) const override { return {}; }
    void ShowCurrentTuning(int) override {}
    QStringList lastMessages() const override { return {}; }
    TuningFileEvents& tuningFileEvents() override { return events_; }

    int current = 0;
    QStringList names; // empty: the document's vehicles
    QStringList log;

private:
    AppContext& ctx_;
    TuningFileEvents events_;
    QStringList lines_;
    FileStamp stamp_;
    int loaded_ = -1;
};

} // namespace vexkor::test
