#pragma once

#include "tuning_files/tuning_store.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace vexkor {

// One vehicle's tuning file as a window holds it: its lines in file order, read whole and
// written whole through the line-file module. Every write is told on the program's
// TuningFileEvents; when another writer announces the same vehicle's file, this one reads
// it again and says so with reloaded(), so no one writes back a stale copy.
class TuningFile : public QObject {
    Q_OBJECT
public:
    TuningFile(QString programDir, TuningFileEvents& events, QObject* parent = nullptr);

    // Reads the vehicle's file. On a failure (unsafe name, folder or file missing, not a
    // plain file, unreadable) it holds no lines and is not loaded; errors() tells why.
    bool load(const QString& vehicleName);
    // Reads the vehicle's file in place of the one held. On a failure it keeps what it held
    // (vehicle, lines, stamp), so those lines stay savable, and only into the file they came
    // from; errors() and failure() tell why the read failed.
    bool loadOrKeep(const QString& vehicleName);
    // Holds nothing; nothing can be saved until the next load.
    void clear();

    bool isLoaded() const { return loaded_; }
    // The vehicle of the last load, also of a failed one.
    const QString& vehicleName() const { return vehicle_; }
    const QStringList& lines() const { return lines_; }
    // The names of the lines (the tuning list beside LB_D), in order.
    QStringList names() const { return TuningNames(lines_); }
    int count() const { return static_cast<int>(lines_.size()); }
    // Of the last read, also of one that kept what was held.
    TuningLoadError failure() const { return failure_; }
    // German messages of the last load or save, in order; empty after a success.
    const QStringList& errors() const { return errors_; }
    // A NUL byte ended the text of the last read: the lines before it are held, and the
    // file is never written back.
    const QString& warning() const { return warning_; }

    // Writes the lines as this vehicle's file and reads it back, so lines() always hold
    // what the file holds. Refused, with nothing written, unless the file was loaded (a
    // vehicle's file only ever receives lines read from it or made for it) and unless the
    // file still holds what was read (another program's change is read instead). A write
    // that went through is announced.
    bool save(const QStringList& lines);
    // An edit of the store, written when it changed something.
    bool apply(const TuningEdit& edit);

    int findStandard() const { return findStandardTuning(lines_); }
    bool isStandard(int index) const { return isStandardTuning(lines_, index); }
    bool nameTakenByOther(int index, const QString& name) const {
        return vexkor::nameTakenByOther(lines_, index, name);
    }
    // The values of a line split as the store splits them (empty row outside the file).
    SplitValues valuesOf(int index) const;

    // The file on disk no longer holds what was last read or written here (another program
    // changed it, or it went away).
    bool isStale() const;

Q_SIGNALS:
    // Another writer wrote this vehicle's file and the lines were read again (or, when the
    // read failed, the file holds nothing now).
    void reloaded();

private:
    void otherWrote(const QString& vehicleName, const QObject* writer);
    bool read(bool tellFailure);
    void hold(TuningFileRead&& file);

    QString programDir_;
    TuningFileEvents& events_;
    QString vehicle_;
    QStringList lines_;
    QStringList errors_;
    QString warning_;
    TuningLoadError failure_ = TuningLoadError::None;
    bool loaded_ = false;
    FileStamp stamp_;
};

} // namespace vexkor
