#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

namespace vexkor {

class DocumentEvents;

inline constexpr int kColumnCount = 36;
using VehicleRow = std::array<QString, kColumnCount>;

// The loaded handling file. One table row per vehicle: rows for lines that are not
// vehicle lines would never be read, and a file of many short lines would otherwise
// cost a row of 36 texts per line.
struct HandlingDocument {
    QStringList LB_D;                  // the file's lines, without line breaks
    QStringList LB_IDL;                // vehicle i -> index of its line in LB_D, as decimal text
    QVector<VehicleRow> VehicleValues; // display form (decimal comma)
    QVector<VehicleRow> VehicleGaps;   // whitespace that stood before each value

    int vehicleCount() const { return static_cast<int>(LB_IDL.size()); }
};

// The state every window shares: the flags of the main window's unit and the document.
struct ProgramState {
    QString ProgramDir;
    QString HandlingPath;
    bool FileLoaded = false;
    bool Modified = false;
    bool TrackChanges = false;
    bool SliderDragging = false;
    bool CloseAfterSave = false;
    bool OptionsLoaded = false;
    int ValuePage = 0;
    int ModeTab = 0;
    int SliderKind = 0;
    int SlideStep = 1;
    HandlingDocument doc;
    // Told of every stored value; null where nobody listens.
    DocumentEvents* events = nullptr;

    QString GetVehicleValue(int vehicle, int column) const;
    // Sets Modified while TrackChanges is on, even when the text stays the same.
    void SetVehicleValue(int vehicle, int column, const QString& text);
    void ClearModified() { Modified = false; }
    QString GetProgramDir() const { return ProgramDir; }
};

} // namespace vexkor
