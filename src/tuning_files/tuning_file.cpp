#include "tuning_files/tuning_file.h"

#include <utility>

namespace vexkor {

TuningFile::TuningFile(QString programDir, TuningFileEvents& events, QObject* parent)
    : QObject(parent), programDir_(std::move(programDir)), events_(events) {
    connect(&events_, &TuningFileEvents::fileWritten, this, &TuningFile::otherWrote);
}

bool TuningFile::read(bool tellFailure) {
    TuningFileRead file = loadTuningFile(programDir_, vehicle_);
    failure_ = file.failure;
    warning_ = file.warning;
    if (!file.ok()) {
        lines_.clear();
        loaded_ = false;
        stamp_ = {};
        if (tellFailure)
            errors_.append(file.error);
        return false;
    }
    hold(std::move(file));
    return true;
}

void TuningFile::hold(TuningFileRead&& file) {
    lines_ = std::move(file.lines);
    loaded_ = true;
    stamp_ = file.stamp;
}

bool TuningFile::load(const QString& vehicleName) {
    vehicle_ = vehicleName;
    errors_.clear();
    return read(true);
}

bool TuningFile::loadOrKeep(const QString& vehicleName) {
    // The file held, still with the same bytes, reads as it did: checking its stamp spares
    // splitting and decoding it again, as a window asks right after its own save.
    if (loaded_ && vehicleName == vehicle_) {
        const std::optional<QString> path = tuningFilePath(programDir_, vehicle_);
        if (path && holdsStamp(*path, stamp_)) {
            errors_.clear();
            failure_ = TuningLoadError::None;
            return true;
        }
    }
    TuningFileRead file = loadTuningFile(programDir_, vehicleName);
    errors_.clear();
    failure_ = file.failure;
    if (!file.ok()) {
        errors_.append(file.error);
        return false;
    }
    vehicle_ = vehicleName;
    warning_ = file.warning;
    hold(std::move(file));
    return true;
}

void TuningFile::clear() {
    lines_.clear();
    errors_.clear();
    warning_.clear();
    loaded_ = false;
    failure_ = TuningLoadError::None;
    stamp_ = {};
}

bool TuningFile::save(const QStringList& lines) {
    errors_.clear();
    if (!loaded_) {
        errors_.append(isPlainFileName(vehicle_) ? tuningsNotLoadedMessage(vehicle_)
                                                 : unsafeVehicleNameMessage(vehicle_));
        return false;
    }
    const TuningSave written = saveTuningFile(programDir_, vehicle_, lines, stamp_);
    if (!written.ok)
        errors_.append(written.error);
    // Read back whether the write went through or not, so the lines are what the file
    // holds (a file changed by another program is so read again). After a failed write its
    // reason is told once: a file or folder that vanished gives no second message.
    read(written.ok);
    if (written.ok)
        Q_EMIT events_.fileWritten(vehicle_, this);
    return written.ok;
}

bool TuningFile::apply(const TuningEdit& edit) {
    if (!edit.changed)
        return false;
    return save(edit.lines);
}

SplitValues TuningFile::valuesOf(int index) const {
    if (index < 0 || index >= lines_.size())
        return {};
    return SplitTuningValues(TuningValuesPart(lines_[index]));
}

bool TuningFile::isStale() const {
    if (!loaded_)
        return false;
    const std::optional<QString> path = tuningFilePath(programDir_, vehicle_);
    if (!path)
        return true;
    return !holdsStamp(*path, stamp_);
}

void TuningFile::otherWrote(const QString& vehicleName, const QObject* writer) {
    if (writer == this || !loaded_ || vehicleName != vehicle_)
        return;
    errors_.clear();
    read(true);
    Q_EMIT reloaded();
}

} // namespace vexkor
