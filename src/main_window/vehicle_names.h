#pragma once

#include <QAbstractListModel>

class QComboBox;

namespace vexkor {

class ProgramState;

// The vehicle box's rows. A name is read from the document when the box asks for it, so a
// file of half a million vehicles fills the box without a text or an item per vehicle.
class VehicleNameModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit VehicleNameModel(const ProgramState& state, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Without the virtual checks of QAbstractListModel: the box asks for indexes often.
    QModelIndex index(int row, int column = 0,
                      const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The document's vehicles anew: another file, or vehicles that moved.
    void reset();
    // No rows until the next reset: a box that lists nothing of a document that went.
    void clear();
    // The vehicle after the last one came (true), or the number is not the next one (false:
    // nothing changed, the caller resets).
    bool appendVehicle(int vehicle);
    void removeVehicle(int vehicle);

    // The vehicle's name as the box shows it.
    QString name(int vehicle) const;
    // The first vehicle of the document whose shown name starts with text (case-sensitive);
    // -1 for none or for an empty text. Read from the document, so it may lie past the rows
    // until the box is told of a new one.
    int firstStartingWith(const QString& text) const { return first(text, false); }
    // The first vehicle shown with exactly this name; -1 for none.
    int firstNamed(const QString& name) const { return first(name, true); }

private:
    int first(const QString& text, bool whole) const;
    const ProgramState& state_;
    // The rows the box was told of; the document may already hold others while it changes.
    int rows_ = 0;
};

// The name of the vehicle chosen in a box, as it was when chosen. The box reads the
// document's names, so once the document changed (another file loaded) it shows the new one
// at that place; a window finds its vehicle again by this name.
class ChosenVehicleName : public QObject {
    Q_OBJECT
public:
    ChosenVehicleName(QComboBox* box, const VehicleNameModel* names);
    const QString& text() const { return name_; }

private:
    QString name_;
};

// The box lists the model's names, in rows of one height: it opens without measuring every
// vehicle's name.
void showVehicleNames(QComboBox* box, VehicleNameModel* names);

} // namespace vexkor
